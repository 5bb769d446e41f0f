<?php
App::uses('AppModel', 'Model');

class Page extends AppModel {
	const STATUS_PUBLISHED = 2;

	public $belongsTo = array(
		'Parent' => array(
			'className' => 'Page',
			'foreignKey' => 'parent_id',
			'conditions' => array('Parent.status' => self::STATUS_PUBLISHED),
		),
		'Editor' => array(
			'className' => 'Writer',
			'foreignKey' => 'editor_id',
			'fields' => array('id', 'name'),
			'order' => 'Editor.name ' . Writer::SORT_DIRECTION,
		),
	);

	public $hasMany = array(
		'Child' => array(
			'className' => 'Page',
			'foreignKey' => 'parent_id',
			'limit' => PAGES_PER_SECTION,
			'order' => array('Child.position' => 'ASC'),
		),
		'Revision' => array(
			'dependent' => true,
			'conditions' => array('Revision.created >' => date('Y-m-d', strtotime('-1 year'))),
		),
	);
}
