<?php

namespace App\Entity;

use App\Model\CustomerInterface;
use Doctrine\ORM\Mapping as ORM;

/** @ORM\Entity */
class Guest implements CustomerInterface
{
    /** @ORM\Id @ORM\Column(type="integer") @ORM\GeneratedValue */
    private $id;
}
