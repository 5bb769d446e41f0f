<?php
class User extends AppModel {
	var $name = 'User';
	var $hasMany = array('Post', 'Entry' => array('className' => 'ForumTools.Entry'));
}
