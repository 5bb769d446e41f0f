<?php
App::uses('CrmAppModel', 'Crm.Model');

class Contact extends CrmAppModel {
	public $belongsTo = array('Customer');
	public $hasMany = array('Note', 'DealReport');
}
