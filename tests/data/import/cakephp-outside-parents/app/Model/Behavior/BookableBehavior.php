<?php
App::uses('ModelBehavior', 'Model');

class BookableBehavior extends ModelBehavior {
	public $settings = array();
}
