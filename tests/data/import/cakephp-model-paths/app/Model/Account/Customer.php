<?php
App::uses('AppModel', 'Model');

class Customer extends AppModel {
	public $hasMany = array('Order', 'Contact' => array('className' => 'Crm.Contact'));
}
