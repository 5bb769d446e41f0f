<?php
App::uses('AppModel', 'Model');

class Writer extends AppModel {
	const SORT_DIRECTION = 'ASC';

	public $hasMany = array(
		'EditedPage' => array('className' => 'Page', 'foreignKey' => 'editor_id'),
	);
}
