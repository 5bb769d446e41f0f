<?php
class Login extends AppModel {
	var $name = 'Login';
	var $useTable = 'account_logins';
	var $belongsTo = array('Account');
}
