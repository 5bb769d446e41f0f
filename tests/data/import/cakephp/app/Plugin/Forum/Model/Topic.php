<?php
App::uses('ForumAppModel', 'Forum.Model');

class Topic extends ForumAppModel {
	public $displayField = 'subject';

	public $belongsTo = array('Starter' => array('className' => 'User', 'foreignKey' => 'started_by'));

	public $hasMany = array('Reply' => array('className' => 'Forum.Reply'));
}
