<?php
App::uses('Recipe', 'Model');

// A test double that counts the saves; the test case reads it instead of the real model.
class TestRecipe extends Recipe {
	public $useTable = 'recipes';

	public $saves = 0;

	public function afterSave($created, $options = array()) {
		$this->saves++;
	}
}

class RecipeTest extends CakeTestCase {
	public $fixtures = array('app.recipe', 'app.step');

	public function setUp() {
		parent::setUp();
		$this->Recipe = ClassRegistry::init('TestRecipe');
	}

	public function testSaveCountsOnce() {
		$this->Recipe->save(array('title' => 'Soup'));
		$this->assertEquals(1, $this->Recipe->saves);
	}
}
