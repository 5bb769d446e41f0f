<?php
App::uses('AppModel', 'Model');

class User extends AppModel {
	public $displayField = 'email';

	public $hasMany = array(
		'Order' => array('foreignKey' => 'customer_id'),
		'Login',
	);

	public $hasOne = array(
		'LastLogin' => array(
			'className' => 'Login',
			'foreignKey' => false,
			'conditions' => array('LastLogin.user_id = User.id', 'LastLogin.is_last' => true),
		),
	);
}
