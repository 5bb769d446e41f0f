<?php
class OrdersController extends AppController {
	var $name = 'Orders';
	var $uses = array('Order', 'Product');
}
