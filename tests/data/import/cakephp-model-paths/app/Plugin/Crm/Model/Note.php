<?php
App::uses('CrmAppModel', 'Crm.Model');

class Note extends CrmAppModel {
	public $belongsTo = array('Contact');
}
