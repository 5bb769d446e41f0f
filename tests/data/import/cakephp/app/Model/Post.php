<?php
App::uses('AppModel', 'Model');

class Post extends AppModel {
	public $displayField = 'title';

	public $belongsTo = array(
		'Author' => array(
			'className' => 'User',
			'foreignKey' => 'user_id',
		),
		'Category',
	);

	public $hasMany = array('Comment' => array('order' => 'Comment.created DESC'));

	public $hasAndBelongsToMany = array('Tag');
}
