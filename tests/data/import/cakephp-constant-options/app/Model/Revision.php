<?php
App::uses('AppModel', 'Model');

class Revision extends AppModel {
	public $belongsTo = array('Page');
}
