<?php

namespace Fixture\StoreBundle\Entity;

/**
 * @\Doctrine\ORM\Mapping\Entity
 * @\Doctrine\ORM\Mapping\Table(name="store_tag")
 */
class Tag
{
    /**
     * @\Doctrine\ORM\Mapping\Id
     * @\Doctrine\ORM\Mapping\Column(type="integer")
     * @\Doctrine\ORM\Mapping\GeneratedValue(strategy="AUTO")
     */
    private $id;

    /**
     * @\Doctrine\ORM\Mapping\Column(type="string", length=50)
     */
    private $label;

    /**
     * @\Doctrine\ORM\Mapping\ManyToMany(targetEntity="Product", mappedBy="tags")
     */
    private $products;
}
