<?php
App::uses('AppModel', 'Model');

class ImportError extends Exception {
}

class ImportInputError extends ImportError {
	public function __construct($line, $message) {
		parent::__construct(sprintf('Line %d: %s', $line, $message));
	}
}

class ImportMappingError extends \RuntimeException {
}

class ImportTimeout extends runtimeexception {
}

class PriceListMissing extends NotFoundException {
}

/**
 * An upload of a supplier's price list.
 */
class Import extends AppModel {
	public $belongsTo = array('Supplier');
	public $hasMany = array('Item');

	public function run($file) {
		if (!is_readable($file)) {
			throw new ImportInputError(0, 'unreadable');
		}
	}
}
