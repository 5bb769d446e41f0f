<?php
class LegacySource extends DataSource {
}
