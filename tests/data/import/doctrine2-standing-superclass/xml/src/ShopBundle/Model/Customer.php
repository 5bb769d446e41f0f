<?php

namespace Acme\ShopBundle\Model;

use Acme\BillingBundle\Model\CustomerInterface;

class Customer implements CustomerInterface
{
    protected $id;

    protected $email;

    public function getEmail(): string
    {
        return $this->email;
    }
}
