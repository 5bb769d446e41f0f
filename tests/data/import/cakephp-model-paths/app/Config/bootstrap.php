<?php
/**
 * This file is loaded automatically by the app/webroot/index.php file after core.php
 */
Cache::config('default', array('engine' => 'File'));

/**
 * The settings below can be used to set additional paths to models, views and controllers.
 */
App::build(array(
	'Model' => array(
		APP . 'Model' . DS . 'Catalog' . DS,
		ROOT . DS . APP_DIR . DS . 'Model' . DS . 'Account' . DS,
		'/usr/share/php/acme-models/',
	),
	'View' => array(APP . 'View' . DS . 'Themed' . DS),
));

CakePlugin::load('Crm', array('bootstrap' => true));

Configure::write('Dispatcher.filters', array(
	'AssetDispatcher',
	'CacheDispatcher'
));
