<?php
App::uses('AppModel', 'Model');

class Step extends AppModel {
	public $belongsTo = array('Recipe');
}
