<?php
App::uses('AppModel', 'Model');

class Box extends AppModel {
	public $hasMany = array('Note');
}
