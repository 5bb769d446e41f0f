<?php

namespace App\Entity\Party;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Organisation extends Party
{
    /**
     * @ORM\Column(name="vat_number", type="string", length=20, nullable=true)
     */
    private $vatNumber;
}
