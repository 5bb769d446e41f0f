<?php
class AppSchema extends CakeSchema {

	public $pages = array(
		'id' => array('type' => 'integer', 'null' => false, 'default' => null, 'key' => 'primary'),
		'parent_id' => array('type' => 'integer', 'null' => true, 'default' => null),
		'editor_id' => array('type' => 'integer', 'null' => true, 'default' => null),
		'title' => array('type' => 'string', 'null' => false, 'default' => null, 'length' => 200),
		'status' => array('type' => 'integer', 'null' => false, 'default' => '1', 'length' => 2),
		'position' => array('type' => 'integer', 'null' => false, 'default' => '0'),
		'indexes' => array(
			'PRIMARY' => array('column' => 'id', 'unique' => 1),
			'parent_id' => array('column' => array('parent_id', 'position'), 'unique' => 0),
		),
	);

	public $writers = array(
		'id' => array('type' => 'integer', 'null' => false, 'default' => null, 'key' => 'primary'),
		'name' => array('type' => 'string', 'null' => false, 'default' => null, 'length' => 80),
		'indexes' => array('PRIMARY' => array('column' => 'id', 'unique' => 1)),
	);
}
