<?php

namespace Acme\ShopBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * A cart that the shop packages extend with their own entity.
 *
 * @ORM\MappedSuperclass
 */
class BaseCart
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    protected ?int $id = null;

    /**
     * @ORM\Column(type="string", length=64, unique=true)
     */
    protected string $token = '';

    /**
     * @ORM\ManyToOne(targetEntity="Customer")
     */
    protected ?Customer $customer = null;
}
