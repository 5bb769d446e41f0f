<?php

namespace App\Entity;

class BaseCart
{
    protected ?int $id = null;
}
