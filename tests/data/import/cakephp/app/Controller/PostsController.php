<?php
class PostsController extends AppController {
	public $uses = array('Post');
}
