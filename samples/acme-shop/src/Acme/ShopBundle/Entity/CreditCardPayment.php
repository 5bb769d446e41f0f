<?php

namespace Acme\ShopBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class CreditCardPayment extends CardPayment
{
    /**
     * @ORM\Column(name="authorization_code", type="string", length=12, nullable=true)
     */
    private $authorizationCode;

    /**
     * @ORM\Column(type="smallint", nullable=true)
     */
    private $installments;
}
