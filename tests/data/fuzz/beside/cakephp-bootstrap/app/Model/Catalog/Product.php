<?php
App::uses('AppModel', 'Model');

class Product extends AppModel {
	public $displayField = 'title';
}
