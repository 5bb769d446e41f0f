<?php
$a = <<<EOT
no end here
