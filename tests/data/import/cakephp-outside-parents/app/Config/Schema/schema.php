<?php
class AppSchema extends CakeSchema {

	public $members = array(
		'id' => array('type' => 'integer', 'null' => false, 'default' => null, 'key' => 'primary'),
		'nickname' => array('type' => 'string', 'null' => false, 'default' => null, 'length' => 40),
		'indexes' => array('PRIMARY' => array('column' => 'id', 'unique' => 1)),
	);

	public $journal_lines = array(
		'id' => array('type' => 'integer', 'null' => false, 'default' => null, 'key' => 'primary'),
		'member_id' => array('type' => 'integer', 'null' => false, 'default' => null),
		'amount' => array('type' => 'decimal', 'null' => false, 'default' => '0.00', 'length' => '12,2'),
		'booked' => array('type' => 'datetime', 'null' => false, 'default' => null),
		'indexes' => array('PRIMARY' => array('column' => 'id', 'unique' => 1)),
	);
}
