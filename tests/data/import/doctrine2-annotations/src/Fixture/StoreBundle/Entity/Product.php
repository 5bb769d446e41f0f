<?php

/*
 * Licence line 1: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 2: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 3: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 4: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 5: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 6: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 7: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 8: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 9: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 10: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 11: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 12: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 13: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 14: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 15: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 16: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 17: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 18: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 19: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 20: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 21: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 22: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 23: permission is granted to use, copy, modify and distribute this file freely.
 * Licence line 24: permission is granted to use, copy, modify and distribute this file freely.
 */

namespace Fixture\StoreBundle\Entity;

use Doctrine\ORM\Mapping as ORM;
use Symfony\Component\Validator\Constraints as Assert;

/**
 * A product of the store; its audit columns come from two mapped superclasses.
 *
 * @ORM\Entity(repositoryClass="Fixture\StoreBundle\Repository\ProductRepository")
 * @ORM\Table(name="product",
 *     indexes={@ORM\Index(name="product_name_idx", columns={"name"}), @ORM\Index(columns={"price", "name"})},
 *     uniqueConstraints={@ORM\UniqueConstraint(name="product_sku_uq", columns={"sku"})},
 *     options={"comment"="Everything the store sells"}
 * )
 */
class Product extends AuditedEntity
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue(strategy="IDENTITY")
     */
    private $id;

    /**
     * @Assert\NotBlank
     * @ORM\Column(type="string", length=32, unique=true, options={"comment"="Stock keeping unit"})
     */
    private $sku;

    /**
     * @Assert\Length(max=200)
     * @ORM\Column(type="string")
     */
    private $name;

    /**
     * @ORM\Column(type="decimal", precision=10, scale=2, options={"default"=0})
     */
    private $price;

    /**
     * @ORM\Column(type="string", columnDefinition="CHAR(3) NOT NULL")
     */
    private $currency;

    /**
     * @ORM\ManyToOne(targetEntity="Category", inversedBy="products")
     */
    private $category;

    /**
     * @ORM\ManyToMany(targetEntity="Tag", inversedBy="products")
     */
    private $tags;

    public function getName()
    {
        return $this->name;
    }
}
