<?php

namespace Acme\ShopBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="shop_cart_reminder")
 */
class CartReminder
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private ?int $id = null;

    /**
     * @ORM\ManyToOne(targetEntity=BaseCart::class)
     * @ORM\JoinColumn(name="cart_id", nullable=false)
     */
    private BaseCart $cart;
}
