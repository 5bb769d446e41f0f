<?php
App::uses('AppModel', 'Model');

class Post extends AppModel {
	public $displayField = 'title';

	public $hasAndBelongsToMany = array(
		'Tag' => array(
			'joinTable' => 'tagged',
			'foreignKey' => 'foreign_key',
			'associationForeignKey' => 'tag_id',
			'conditions' => array('Tagged.model' => 'Post'),
		),
	);
}
