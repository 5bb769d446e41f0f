<?php

namespace App\Entity;

use App\Model\ProductInterface;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\MappedSuperclass
 */
abstract class CatalogItem implements \Countable, ProductInterface
{
    /**
     * @ORM\Column(type="string", length=32)
     */
    protected $sku;

    public function getSku(): string
    {
        return $this->sku;
    }
}
