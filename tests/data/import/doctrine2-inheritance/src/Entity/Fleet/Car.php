<?php

namespace App\Entity\Fleet;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Car extends MotorVehicle
{
    /**
     * @ORM\Column(type="smallint")
     */
    private $seats;
}
