<?php
App::uses('CrmAppModel', 'Crm.Model');

class DealReport extends CrmAppModel {
	public $belongsTo = array('Contact');
}
