<?php
class Address extends AppModel {
	const ORDER = 'Address.city';

	public $belongsTo = ['Person' => ['foreignKey' => 'person_id']];

	// The order is a constant, which no literal reader can know.
	public $hasMany = array('Phone' => array('order' => self::ORDER));
}
