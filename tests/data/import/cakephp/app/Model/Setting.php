<?php
/**
 * Settings are read from a file; there is no table.
 */
class Setting extends AppModel {
	public $useTable = false;
}
