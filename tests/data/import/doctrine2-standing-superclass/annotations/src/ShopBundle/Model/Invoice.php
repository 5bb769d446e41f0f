<?php

namespace Acme\ShopBundle\Model;

use Acme\BillingBundle\Model\Invoice as BaseInvoice;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\MappedSuperclass
 * @ORM\Table(name="shop_invoices")
 */
class Invoice extends BaseInvoice
{
    /**
     * @ORM\ManyToOne(targetEntity=Order::class)
     * @ORM\JoinColumn(name="order_id", referencedColumnName="id")
     */
    protected $order;
}
