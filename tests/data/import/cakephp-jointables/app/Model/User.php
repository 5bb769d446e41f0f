<?php
App::uses('AppModel', 'Model');

class User extends AppModel {
	public $displayField = 'username';

	// Both keys default to user_id: the model and its partner are one class.
	public $hasAndBelongsToMany = array(
		'Friend' => array(
			'className' => 'User',
			'joinTable' => 'friends',
		),
	);
}
