<?php
App::uses('Order', 'Model');

// Kept from the old shop; no App::build path names this folder, so CakePHP never loads it.
class ArchivedOrder extends Order {
	public $useTable = 'orders_2012';
}
