<?php
interface Bookable extends JsonSerializable {
	public function amount();
}
