<?php
class CrmSchema extends CakeSchema {

	public $contacts = array(
		'id' => array('type' => 'integer', 'null' => false, 'default' => null, 'key' => 'primary'),
		'customer_id' => array('type' => 'integer', 'null' => false, 'default' => null),
		'email' => array('type' => 'string', 'null' => false, 'default' => null, 'length' => 180),
		'indexes' => array('PRIMARY' => array('column' => 'id', 'unique' => 1)),
	);
}
