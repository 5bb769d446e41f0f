<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * "order" and "key" are reserved words of the database: Doctrine quotes them.
 *
 * @ORM\Entity
 * @ORM\Table(name="`order`", indexes={@ORM\Index(name="order_key_idx", columns={"key"})})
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
     * @ORM\Column(name="`key`", type="string", length=32)
     */
    private string $key;

    /**
     * @ORM\ManyToOne(targetEntity=User::class)
     * @ORM\JoinColumn(name="`user`", referencedColumnName="id", nullable=false)
     */
    private User $user;
}
