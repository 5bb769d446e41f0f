<?php
App::uses('AppModel', 'Model');

class Country extends AppModel {
	public $displayField = 'name';

	public $hasMany = array(
		'Order' => array(
			'foreignKey' => false,
			'conditions' => array('Order.country_code = Country.iso_code'),
		),
	);
}
