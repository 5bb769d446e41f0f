<?php
class Order extends AppModel {
	var $name = 'Order';
	var $belongsTo = array(
		'Customer' => array('className' => 'Account', 'foreignKey' => 'account_id'),
		'Product',
	);
	var $hasMany = array('Invoice');
	var $actsAs = array('Auditable');
}
