<?php
class AppSchema extends CakeSchema {
	var $name = 'App';
	var $tags = array(
		'id' => array('type' => 'integer', 'null' => false, 'default' => NULL, 'key' => 'primary'),
		'name' => array('type' => 'string', 'null' => false, 'length' => 40),
	);
}
