<?php

namespace App\Entity;

class Customer
{
    protected ?int $id = null;
}
