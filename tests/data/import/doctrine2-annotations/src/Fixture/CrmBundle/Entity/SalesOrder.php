<?php

namespace Fixture\CrmBundle\Entity;

use Doctrine\ORM\Mapping as ORM;
use Acme\Lib\Entity\VendorThing;
use Fixture\StoreBundle\Entity\Product;

/**
 * @ORM\Entity
 * @ORM\Table(name="sales_order")
 */
class SalesOrder
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue(strategy="SEQUENCE")
     */
    private $id;

    /**
     * @ORM\ManyToOne(targetEntity="Account")
     * @ORM\JoinColumn(name="account_ref", referencedColumnName="id", nullable=false)
     */
    private $account;

    /**
     * @ORM\ManyToOne(targetEntity="Product")
     */
    private $product;

    /**
     * A class of a library, mapped there: not read, only named.
     *
     * @ORM\ManyToOne(targetEntity="VendorThing")
     * @ORM\JoinColumn(name="vendor_thing_id", referencedColumnName="id")
     */
    private $vendorThing;

    /**
     * @ORM\Column(name="ordered_at", type="datetime")
     */
    private $orderedAt;
}
