<?php

namespace Acme\ShopBundle\Model;

class Order
{
    private $id;

    private $placedAt;
}
