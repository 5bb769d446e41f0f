<?php
App::uses('AppModel', 'Model');

class DealReport extends AppModel {
	public $belongsTo = array('Product');
}
