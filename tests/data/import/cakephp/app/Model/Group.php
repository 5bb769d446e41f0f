<?php
class Group extends AppModel {
	public $hasAndBelongsToMany = array('User' => array('with' => 'Membership'));

	// Topics name their group, but the plugin's model says nothing of it.
	public $hasMany = array('Topic' => array('className' => 'Forum.Topic', 'foreignKey' => 'group_id'));
}
