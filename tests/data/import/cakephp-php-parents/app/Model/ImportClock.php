<?php
class ImportClock extends DateTimeImmutable {
	public function __toString() {
		return $this->format('Y-m-d H:i:s');
	}
}
