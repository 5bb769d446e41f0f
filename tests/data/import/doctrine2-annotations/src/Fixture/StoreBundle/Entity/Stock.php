<?php

namespace Fixture\StoreBundle\Entity;

use Doctrine\ORM\Mapping as ORM;
use Fixture\StoreBundle\Entity\Product as StoredProduct;

/**
 * How many of a product a warehouse holds.
 *
 * @ORM\Entity
 * @ORM\Table(name="stock", uniqueConstraints={@ORM\UniqueConstraint(columns={"warehouse_code", "warehouse_country", "product_id"})})
 */
class Stock
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    /**
     * @ORM\ManyToOne(targetEntity="Warehouse")
     * @ORM\JoinColumns({
     *     @ORM\JoinColumn(name="warehouse_code", referencedColumnName="code", nullable=false),
     *     @ORM\JoinColumn(name="warehouse_country", referencedColumnName="country", nullable=false)
     * })
     */
    private $warehouse;

    /**
     * @ORM\ManyToOne(targetEntity="StoredProduct")
     * @ORM\JoinColumn(name="product_id", nullable=false)
     */
    private $product;

    /**
     * @ORM\Column(type="integer", options={"unsigned"=true})
     */
    private $quantity = 0;
}
