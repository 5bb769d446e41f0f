<?php

namespace App\Entity;

use App\Model\CustomerInterface;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Customer implements CustomerInterface
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    /**
     * @ORM\Column(type="string", length=180)
     */
    private $email;

    public function getEmail(): string
    {
        return $this->email;
    }
}
