<?php
App::build(array('Model' => array(dirname(__FILE__) . DS . '..' . DS . 'Model' . DS . 'Reports' . DS)), App::APPEND);
