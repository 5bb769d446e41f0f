<?php
App::uses('AppModel', 'Model');

// Installed with Composer: every journal keeps who booked each line and when.
abstract class JournalModel extends AppModel {
	public $actsAs = array('Containable', 'Auditable');
}
