<?php
class Comment extends AppModel {
	public $useTable = 'post_comments';

	public $belongsTo = array(
		'Post' => array('counterCache' => true),
		'Author' => array('className' => 'User', 'foreignKey' => 'author_id'),
	);
}
