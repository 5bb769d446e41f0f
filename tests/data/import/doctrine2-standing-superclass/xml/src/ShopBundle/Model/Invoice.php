<?php

namespace Acme\ShopBundle\Model;

use Acme\BillingBundle\Model\Invoice as BaseInvoice;

class Invoice extends BaseInvoice
{
    protected $order;
}
