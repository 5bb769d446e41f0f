<?php

namespace App\Entity;

class CartReminder
{
    protected ?int $id = null;
}
