<?php
App::uses('AppModel', 'Model');

class Article extends AppModel {
	public $displayField = 'headline';

	public $hasAndBelongsToMany = array(
		'Tag' => array(
			'joinTable' => 'tagged',
			'foreignKey' => 'foreign_key',
			'associationForeignKey' => 'tag_id',
			'conditions' => array('Tagged.model' => 'Article'),
		),
	);
}
