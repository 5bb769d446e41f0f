<?php

namespace Fixture\StoreBundle\Entity;

use Doctrine\Common\Collections\ArrayCollection;

class Product extends AuditedEntity
{
    private $id;

    private $sku;

    private $name;

    private $price;

    private $currency;

    private $category;

    private $tags;

    public function __construct()
    {
        $this->tags = new ArrayCollection();
    }
}
