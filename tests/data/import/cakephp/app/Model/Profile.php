<?php
class Profile extends AppModel {
	public $belongsTo = array('User');
}
