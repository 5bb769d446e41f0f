<?php
App::uses('AppModel', 'Model');

class Photo extends AppModel {
	public $belongsTo = array(
		'Recipe' => array('className' => 'Recipe', 'foreignKey' => 'recipe_id'),
	);
}
