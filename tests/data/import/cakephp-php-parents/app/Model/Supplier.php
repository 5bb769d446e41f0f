<?php
App::uses('SoftDeletableModel', 'SoftDelete.Model');

// The SoftDelete plugin is installed with Composer, outside the application.
class Supplier extends SoftDeletableModel {
	public $hasMany = array('Import');
}
