<?php

namespace App\Entity\Sales;

use App\Entity\Catalog;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="sales_order")
 * @ORM\InheritanceType("SINGLE_TABLE")
 * @ORM\DiscriminatorColumn(name="channel", type="string", length=8)
 * @ORM\DiscriminatorMap({"shop"=Order::class, "phone"=PhoneOrder::class})
 */
class Order
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    /**
     * @ORM\ManyToOne(targetEntity=Customer::class)
     */
    private $customer;

    /**
     * A namespace relative to an imported one.
     *
     * @ORM\ManyToMany(targetEntity=Catalog\Product::class)
     * @ORM\JoinTable(name="order_product")
     */
    private $products;
}
