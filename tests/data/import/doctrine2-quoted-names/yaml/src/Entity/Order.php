<?php

namespace App\Entity;

class Order
{
    private ?int $id = null;

    private string $key;

    private User $user;
}
