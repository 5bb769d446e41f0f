<?php

namespace Acme\BillingBundle\Model;

interface CustomerInterface
{
    public function getEmail(): string;
}
