<?php

namespace App\Entity\Billing;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class CardPayment extends OnlinePayment
{
    /**
     * @ORM\Column(name="last_digits", type="string", length=4)
     */
    private $lastDigits;
}
