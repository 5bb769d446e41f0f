<?php

namespace Acme\Lib\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class VendorThing
{
    /** @ORM\Id @ORM\Column(type="integer") */
    private $id;
}
