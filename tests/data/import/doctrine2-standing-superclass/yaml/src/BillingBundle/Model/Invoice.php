<?php

namespace Acme\BillingBundle\Model;

abstract class Invoice
{
    protected $id;

    protected $number;

    protected $issuedAt;

    protected $customer;

    public function getNumber(): ?string
    {
        return $this->number;
    }
}
