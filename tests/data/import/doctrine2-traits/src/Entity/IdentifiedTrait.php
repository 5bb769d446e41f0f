<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

trait IdentifiedTrait
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;
}
