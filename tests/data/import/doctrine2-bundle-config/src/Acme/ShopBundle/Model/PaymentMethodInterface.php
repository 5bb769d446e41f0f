<?php

namespace Acme\ShopBundle\Model;

interface PaymentMethodInterface
{
}
