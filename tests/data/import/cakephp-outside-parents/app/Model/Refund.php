<?php
App::uses('JournalModel', 'LedgerKit.Model');

class Refund extends JournalModel {
	public $belongsTo = array('Member', 'Entry' => array('className' => 'JournalEntry'));
}
