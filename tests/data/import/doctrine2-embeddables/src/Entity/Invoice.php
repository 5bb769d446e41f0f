<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Invoice
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    /**
     * @ORM\Embedded(class=Money::class, columnPrefix="total_")
     */
    private $total;

    /**
     * @ORM\Embedded(class="Money")
     */
    private $tax;

    /**
     * @ORM\Embedded(class=Address::class, columnPrefix=false)
     */
    private $billingAddress;
}
