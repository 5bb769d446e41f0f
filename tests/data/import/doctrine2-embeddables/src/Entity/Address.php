<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Embeddable
 */
class Address
{
    /** @ORM\Column(type="string", length=120) */
    private $street;

    /** @ORM\Column(name="postal_code", type="string", length=10, nullable=true) */
    private $postalCode;
}
