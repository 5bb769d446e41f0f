<?php
class LogEntry extends AppModel {
	public $belongsTo = ['User' => ['className' => 'User', 'foreignKey' => 'user_id', 'type' => "LEFT"]];
}
