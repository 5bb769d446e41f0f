<?php

namespace App\Entity\Billing;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
abstract class OnlinePayment extends Payment
{
    /**
     * @ORM\Column(name="gateway_reference", type="string", length=64, nullable=true)
     */
    protected $gatewayReference;
}
