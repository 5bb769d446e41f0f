<?php

namespace App\Entity\Sales;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class PhoneOrder extends Order
{
    /**
     * @ORM\Column(name="phone_number", type="string", length=30)
     */
    private $phoneNumber;
}
