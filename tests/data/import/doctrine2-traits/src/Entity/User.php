<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="app_user")
 */
class User
{
    use IdentifiedTrait;

    /**
     * @ORM\Column(type="string", length=180, unique=true)
     */
    private $email;
}
