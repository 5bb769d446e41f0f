<?php
class Person extends AppModel {
	public $primaryKey = 'person_id';
	public $useDbConfig = 'legacy';
	public $displayField = 'full_name';

	// Written the short way.
	public $hasMany = [
		'Address' => ['foreignKey' => 'person_id', 'dependent' => false],
	];
}
