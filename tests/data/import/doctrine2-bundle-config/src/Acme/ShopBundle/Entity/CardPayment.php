<?php

namespace Acme\ShopBundle\Entity;

use Acme\ShopBundle\Model\PaymentMethodInterface;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="acme_card_payment")
 */
class CardPayment implements PaymentMethodInterface
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private ?int $id = null;

    /**
     * @ORM\Column(type="string", length=100)
     */
    private string $name = '';
}
