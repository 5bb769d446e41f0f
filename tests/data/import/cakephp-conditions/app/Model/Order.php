<?php
App::uses('AppModel', 'Model');

class Order extends AppModel {
	public $belongsTo = array(
		'Customer' => array(
			'className' => 'User',
			'foreignKey' => 'customer_id',
		),
		// Orders keep the ISO code the shop front sends, not a country id.
		'Country' => array(
			'foreignKey' => false,
			'conditions' => array('Country.iso_code = Order.country_code'),
		),
	);
}
