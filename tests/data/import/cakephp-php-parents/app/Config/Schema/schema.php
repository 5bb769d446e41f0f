<?php
class AppSchema extends CakeSchema {

	public $imports = array(
		'id' => array('type' => 'integer', 'null' => false, 'default' => null, 'key' => 'primary'),
		'supplier_id' => array('type' => 'integer', 'null' => false, 'default' => null),
		'file_name' => array('type' => 'string', 'null' => false, 'default' => null, 'length' => 255),
		'indexes' => array('PRIMARY' => array('column' => 'id', 'unique' => 1)),
	);

	public $items = array(
		'id' => array('type' => 'integer', 'null' => false, 'default' => null, 'key' => 'primary'),
		'import_id' => array('type' => 'integer', 'null' => false, 'default' => null),
		'price' => array('type' => 'decimal', 'null' => false, 'default' => null, 'length' => '10,2'),
		'indexes' => array('PRIMARY' => array('column' => 'id', 'unique' => 1)),
	);
}
