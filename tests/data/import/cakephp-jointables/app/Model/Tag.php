<?php
App::uses('AppModel', 'Model');

class Tag extends AppModel {
	public $displayField = 'name';

	public $hasAndBelongsToMany = array(
		'Post' => array(
			'joinTable' => 'tagged',
			'foreignKey' => 'tag_id',
			'associationForeignKey' => 'foreign_key',
			'conditions' => array('Tagged.model' => 'Post'),
		),
	);
}
