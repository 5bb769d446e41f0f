<?php
App::uses('AppModel', 'Model');

class User extends AppModel {
	public $displayField = 'username';

	public $hasOne = array('Profile');

	public $hasMany = array(
		'Post',
		'Comment' => array(
			'className' => 'Comment',
			'foreignKey' => 'author_id',
			'dependent' => true,
		),
		'Reply' => array('className' => 'Forum.Reply'),
	);

	public $hasAndBelongsToMany = array(
		'Group' => array(
			'className' => 'Group',
			'with' => 'Membership',
			'foreignKey' => 'user_id',
			'associationForeignKey' => 'group_id',
		),
	);

	public $validate = array(
		'username' => array(
			'rule' => array('minLength', 3),
			'message' => "At least three characters, please",
		),
		'email' => array('rule' => 'email', 'allowEmpty' => false),
	);

	public function beforeSave($options = array()) {
		return true;
	}
}
