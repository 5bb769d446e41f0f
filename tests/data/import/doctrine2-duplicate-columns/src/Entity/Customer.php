<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * The index was made for a column that an old version of the class mapped.
 *
 * @ORM\Entity
 * @ORM\Table(indexes={@ORM\Index(name="customer_legacy_idx", columns={"legacy_code"})})
 */
class Customer
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;
}
