<?php

namespace App\Entity;

class User
{
    private $id;
}
