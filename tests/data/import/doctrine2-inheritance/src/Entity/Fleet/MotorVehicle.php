<?php

namespace App\Entity\Fleet;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
abstract class MotorVehicle extends Vehicle
{
    /**
     * @ORM\Column(name="engine_power", type="integer")
     */
    protected $enginePower;
}
