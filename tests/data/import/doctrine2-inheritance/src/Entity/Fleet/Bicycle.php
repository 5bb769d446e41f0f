<?php

namespace App\Entity\Fleet;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Bicycle extends Vehicle
{
}
