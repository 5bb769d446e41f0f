<?php
/**
 * The items of an import, as the price calculation walks them.
 */
class ItemList extends ArrayObject {
	public function total() {
		return array_sum(array_map(function ($item) { return $item['price']; }, (array)$this));
	}
}
