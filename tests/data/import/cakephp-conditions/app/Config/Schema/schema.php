<?php
class AppSchema extends CakeSchema {

	public function before($event = array()) {
		return true;
	}

	public function after($event = array()) {
	}

	public $countries = array(
		'id' => array('type' => 'integer', 'null' => false, 'default' => null, 'key' => 'primary'),
		'iso_code' => array('type' => 'string', 'null' => false, 'default' => null, 'length' => 2),
		'name' => array('type' => 'string', 'null' => false, 'default' => null, 'length' => 80),
		'indexes' => array(
			'PRIMARY' => array('column' => 'id', 'unique' => 1),
			'iso_code' => array('column' => 'iso_code', 'unique' => 1),
		),
		'tableParameters' => array('charset' => 'utf8', 'collate' => 'utf8_general_ci', 'engine' => 'InnoDB'),
	);

	public $orders = array(
		'id' => array('type' => 'integer', 'null' => false, 'default' => null, 'key' => 'primary'),
		'customer_id' => array('type' => 'integer', 'null' => false, 'default' => null),
		'country_code' => array('type' => 'string', 'null' => false, 'default' => null, 'length' => 2),
		'total' => array('type' => 'decimal', 'null' => false, 'default' => '0.00', 'length' => '10,2'),
		'created' => array('type' => 'datetime', 'null' => true, 'default' => null),
		'indexes' => array(
			'PRIMARY' => array('column' => 'id', 'unique' => 1),
		),
		'tableParameters' => array('charset' => 'utf8', 'collate' => 'utf8_general_ci', 'engine' => 'InnoDB'),
	);
}
