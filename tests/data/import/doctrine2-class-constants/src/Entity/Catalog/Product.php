<?php

declare(strict_types=1);

namespace App\Entity\Catalog;

use App\Entity\Sales\Customer;
use App\Entity\Sales\Order as PlacedOrder;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="product")
 */
class Product
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private ?int $id = null;

    /**
     * @ORM\Column(type="string", length=80)
     */
    private string $name;

    /**
     * The category in the product's own namespace, named as a string.
     *
     * @ORM\ManyToOne(targetEntity="Category")
     */
    private ?Category $category = null;

    /**
     * @ORM\ManyToOne(targetEntity=Customer::class)
     * @ORM\JoinColumn(name="supplier_id")
     */
    private ?Customer $supplier = null;

    /**
     * @ORM\ManyToOne(targetEntity=PlacedOrder::class)
     */
    private ?PlacedOrder $firstOrder = null;
}
