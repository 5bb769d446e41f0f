<?php

namespace Acme\ShopBundle\Entity;

use Acme\ChannelBundle\Model\ChannelInterface;
use Acme\CustomerBundle\Model\CustomerInterface;
use Acme\ShopBundle\Model\PaymentMethodInterface;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="acme_order")
 */
class Order
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private ?int $id = null;

    /**
     * @ORM\ManyToOne(targetEntity=CustomerInterface::class)
     */
    private ?CustomerInterface $customer = null;

    /**
     * @ORM\ManyToOne(targetEntity=ChannelInterface::class)
     * @ORM\JoinColumn(nullable=false)
     */
    private ChannelInterface $channel;

    /**
     * @ORM\ManyToOne(targetEntity=PaymentMethodInterface::class)
     */
    private ?PaymentMethodInterface $paymentMethod = null;
}
