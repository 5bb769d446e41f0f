<?php

namespace App\Entity;

use App\Model\CustomerInterface;
use Doctrine\ORM\Mapping as ORM;

/**
 * A second implementation: only the configuration tells which one Doctrine maps.
 *
 * @ORM\Entity
 */
class Guest implements CustomerInterface
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    public function getEmail(): string
    {
        return '';
    }
}
