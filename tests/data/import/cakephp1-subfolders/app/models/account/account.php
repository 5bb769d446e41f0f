<?php
class Account extends AppModel {
	var $name = 'Account';
	var $hasMany = array(
		'Order' => array('foreignKey' => 'account_id'),
		'Login',
	);
}
