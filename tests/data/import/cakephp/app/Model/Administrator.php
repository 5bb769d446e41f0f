<?php
App::uses('User', 'Model');

class Administrator extends User {
	public $useTable = 'administrators';
	public $hasMany = array();
}
