<?php
App::uses('AppModel', 'Model');

class Item extends AppModel {
	public $belongsTo = array('Import');
}
