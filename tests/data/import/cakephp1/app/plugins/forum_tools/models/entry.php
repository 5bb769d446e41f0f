<?php
class Entry extends ForumToolsAppModel {
	var $name = 'Entry';
	var $belongsTo = array('User');
}
