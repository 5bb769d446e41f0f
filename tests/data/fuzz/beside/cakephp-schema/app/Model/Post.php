<?php
App::uses('AppModel', 'Model');

class Post extends AppModel {
	public $displayField = 'title';

	public $hasAndBelongsToMany = array(
		'Related' => array('className' => 'Post', 'joinTable' => 'posts_tags'),
	);
}
