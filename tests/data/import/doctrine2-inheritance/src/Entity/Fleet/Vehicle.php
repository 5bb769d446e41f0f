<?php

namespace App\Entity\Fleet;

use Doctrine\ORM\Mapping as ORM;

/**
 * The root of a joined hierarchy that leaves its discriminator to Doctrine's defaults.
 *
 * @ORM\Entity
 * @ORM\InheritanceType("joined")
 */
class Vehicle
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    protected $id;

    /**
     * @ORM\Column(type="string", length=20)
     */
    protected $registration;
}
