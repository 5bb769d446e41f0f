<?php
App::uses('JournalModel', 'LedgerKit.Model');

class JournalEntry extends JournalModel {
	public $useTable = 'journal_lines';

	public $belongsTo = array(
		'Member' => array('className' => 'Member', 'foreignKey' => 'member_id'),
	);
}
