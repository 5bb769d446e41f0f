<?php
App::uses('Refund', 'Model');

class ChargebackRefund extends Refund {
	public $useTable = 'chargebacks';
}
