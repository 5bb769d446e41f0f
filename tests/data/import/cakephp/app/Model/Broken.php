<?php
class Broken extends AppModel {
	public $belongsTo = array('User');

	/* The comment that never ends hides the rest of the class.
	public function find() {
		return array();
	}
}
