<?php
App::uses('AppModel', 'Model');

class Login extends AppModel {
	public $belongsTo = array('User');
}
