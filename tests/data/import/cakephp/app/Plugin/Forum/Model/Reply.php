<?php
App::uses('ForumAppModel', 'Forum.Model');

class Reply extends ForumAppModel {
	public $belongsTo = array(
		'Topic' => array('className' => 'Forum.Topic'),
		'User',
	);
}
