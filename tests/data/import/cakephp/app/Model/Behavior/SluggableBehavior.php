<?php
class SluggableBehavior extends ModelBehavior {
	public $belongsTo = array('User');
}
