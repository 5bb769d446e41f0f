<?php
class AppSchema extends CakeSchema {

	public $notes = array(
		'id' => array('type' => 'integer', 'null' => false, 'key' => 'primary'),
		'box_id' => array('type' => 'integer', 'null' => false),
		'body' => array('type' => 'text', 'null' => true, 'comment' => "Größe in € & <cm>\t]]> \"quoted\""),
		'tableParameters' => array('comment' => 'Notes & <remarks> 😀'),
	);

	public $boxes = array(
		'id' => array('type' => 'integer', 'null' => false, 'key' => 'primary'),
		'label' => array('type' => 'string', 'null' => false, 'length' => 40, 'default' => '<none> & ]]>'),
	);
}
