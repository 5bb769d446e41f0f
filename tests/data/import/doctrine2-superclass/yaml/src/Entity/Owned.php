<?php

namespace App\Entity;

abstract class Owned
{
    protected $createdAt;

    protected $owner;
}
