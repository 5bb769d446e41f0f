<?php

namespace App\Entity\Billing;

use Doctrine\ORM\Mapping as ORM;

/**
 * "credit" is the value that older rows still carry for card payments.
 *
 * @ORM\Entity
 * @ORM\InheritanceType("SINGLE_TABLE")
 * @ORM\DiscriminatorColumn(name="method", type="string", length=10)
 * @ORM\DiscriminatorMap({"card"="CardPayment", "credit"="CardPayment", "cash"="CashPayment"})
 */
abstract class Payment
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    protected $id;

    /**
     * @ORM\Column(type="decimal", precision=10, scale=2)
     */
    protected $amount;
}
