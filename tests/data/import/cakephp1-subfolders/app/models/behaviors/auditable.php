<?php
class AuditableBehavior extends ModelBehavior {
	var $settings = array();

	function setup(&$model, $config = array()) {
		$this->settings[$model->alias] = $config;
	}
}
