<?php
App::uses('Model', 'Model');

/**
 * The base of every model of the application.
 */
class AppModel extends Model {
	public $actsAs = array('Containable');
}
