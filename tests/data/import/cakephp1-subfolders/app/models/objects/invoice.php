<?php
class Invoice extends AppModel {
	var $name = 'Invoice';
	var $belongsTo = array('Order');
}
