<?php
App::uses('ModelBehavior', 'Model');

class SoftDeletableBehavior extends ModelBehavior {
	public function beforeFind(Model $model, $query) {
		return $query;
	}
}
