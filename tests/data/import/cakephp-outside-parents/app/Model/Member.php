<?php
App::uses('AppModel', 'Model');

class Member extends AppModel {
	public $displayField = 'nickname';

	public $hasMany = array(
		'Entry' => array('className' => 'JournalEntry', 'foreignKey' => 'member_id'),
		'Refund',
	);
}
