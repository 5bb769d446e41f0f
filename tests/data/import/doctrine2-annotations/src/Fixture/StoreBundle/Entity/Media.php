<?php

namespace Fixture\StoreBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * Pictures and films of products, each kind in a table of its own.
 *
 * @ORM\Entity
 * @ORM\Table(name="media")
 * @ORM\InheritanceType("JOINED")
 * @ORM\DiscriminatorColumn(name="media_type", type="string", length=10)
 * @ORM\DiscriminatorMap({"image"="Image", "video"="Video"})
 */
abstract class Media
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    protected $id;

    /**
     * @ORM\ManyToOne(targetEntity="Product")
     * @ORM\JoinColumn(name="product_id", referencedColumnName="id", nullable=false)
     */
    protected $product;

    /**
     * @ORM\Column(type="string", length=255)
     */
    protected $path;
}
