<?php
App::uses('AppModel', 'Model');

class Tag extends AppModel {
	public $displayField = 'name';
}
