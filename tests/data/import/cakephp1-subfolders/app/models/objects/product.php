<?php
class Product extends AppModel {
	var $name = 'Product';
	var $displayField = 'title';
	var $hasMany = array('Order');
}
