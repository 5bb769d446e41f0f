<?php
class LegacySource extends DataSource {
	var $description = 'The warehouse of the old shop';
}
