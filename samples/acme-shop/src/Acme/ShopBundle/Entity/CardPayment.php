<?php

namespace Acme\ShopBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class CardPayment extends Payment
{
    /**
     * @ORM\Column(name="card_holder", type="string", length=120, nullable=true)
     */
    protected $cardHolder;

    /**
     * @ORM\Column(name="last_digits", type="string", length=4, nullable=true, options={"comment"="Never the whole number"})
     */
    protected $lastDigits;
}
