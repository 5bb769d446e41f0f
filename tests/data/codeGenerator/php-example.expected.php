<?php
require_once 'lib/models/base_model';
// generated
class User extends BaseModel
{
  public $table = 'users';
  protected $columns = 
    array (
      'id' => integer,
      'name' => 'O\'Brien'
    );
  public $tags = 
    array (
      'a','b'
    );
}
?>
