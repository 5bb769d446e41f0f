<?php

namespace App\Entity;

use App\Model\CustomerInterface;
use Doctrine\ORM\Mapping as ORM;

/** @ORM\Entity */
class Customer
{
    /** @ORM\Id @ORM\Column(type="integer") @ORM\GeneratedValue */
    private $id;

    /** @ORM\ManyToOne(targetEntity=CustomerInterface::class) */
    private $referrer;
}
