<?php
App::uses('AppModel', 'Model');

class Order extends AppModel {
	public $belongsTo = array('Customer', 'Product');
}
