<?php
App::uses('AppModel', 'Model');

class Recipe extends AppModel {
	public $displayField = 'title';

	public $hasMany = array(
		'Step' => array(
			'className' => 'Step',
			'foreignKey' => 'recipe_id',
			'order' => 'Step.position ASC',
			'dependent' => true,
		),
	);
}
