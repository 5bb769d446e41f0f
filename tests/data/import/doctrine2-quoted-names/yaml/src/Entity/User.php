<?php

namespace App\Entity;

use Doctrine\Common\Collections\ArrayCollection;
use Doctrine\Common\Collections\Collection;

class User
{
    private ?int $id = null;

    private string $group;

    private string $email;

    private Collection $watched;

    public function __construct()
    {
        $this->watched = new ArrayCollection();
    }
}
