<?php

namespace Acme\ShopBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class BankTransferPayment extends Payment
{
    /**
     * @ORM\Column(type="string", length=34, nullable=true)
     */
    private $iban;

    /**
     * @ORM\Column(type="string", length=140, nullable=true)
     */
    private $reference;
}
