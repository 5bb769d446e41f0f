<?php

namespace Acme\ShopBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * Made an entity by the application's configuration: a table of its own.
 *
 * @ORM\MappedSuperclass
 * @ORM\Table(name="shop_wishlist")
 */
class Wishlist
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    protected ?int $id = null;

    /**
     * @ORM\ManyToOne(targetEntity="Customer")
     * @ORM\JoinColumn(nullable=false)
     */
    protected Customer $owner;
}
