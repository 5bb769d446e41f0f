<?php

namespace App\Entity\Fleet;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Truck extends MotorVehicle
{
    /**
     * @ORM\Column(name="max_load", type="integer")
     */
    private $maxLoad;
}
