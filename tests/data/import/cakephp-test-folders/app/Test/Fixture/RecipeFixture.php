<?php
class RecipeFixture extends CakeTestFixture {
	public $fields = array(
		'id' => array('type' => 'integer', 'key' => 'primary'),
		'title' => array('type' => 'string', 'length' => 120, 'null' => false),
	);

	public $records = array(
		array('id' => 1, 'title' => 'Soup'),
	);
}
