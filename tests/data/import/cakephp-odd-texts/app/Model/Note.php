<?php
App::uses('AppModel', 'Model');

// Texts that markup has to escape, a text that ends a CDATA section and characters outside
// the ASCII range, in the literals the import reads.
class Note extends AppModel {
	public $displayField = 'tïtle <b>&amp;</b> ]]> "x" 😀';

	public $belongsTo = array(
		'Box' => array('className' => 'Box', 'foreignKey' => 'box_id', 'conditions' => array('Box.label <>' => '<&>')),
	);

	public $validate = array(
		'body' => array('rule' => array('custom', '/^[^<>&]+$/'), 'message' => 'No <, > or & ]]> here'),
	);
}
