<?php
class Post extends AppModel {
	var $name = 'Post';
	var $belongsTo = array('User');
	var $hasAndBelongsToMany = 'Tag';
}
