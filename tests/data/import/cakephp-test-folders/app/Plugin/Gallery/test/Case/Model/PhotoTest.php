<?php
App::uses('Photo', 'Gallery.Model');

class StubPhoto extends Photo {
	public $useTable = 'photos';
	public $useDbConfig = 'test';
}
