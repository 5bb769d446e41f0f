<?php

namespace Fixture\StoreBundle\Entity;

use Doctrine\ORM\Mapping as ORM;
use Fixture\StoreBundle\Model\BaseModel;

/**
 * A warehouse is known by its code within its country.
 *
 * @ORM\Entity
 */
class Warehouse extends BaseModel
{
    /**
     * @ORM\Id
     * @ORM\Column(type="string", length=8)
     */
    private $code;

    /**
     * @ORM\Id
     * @ORM\Column(type="string", length=2, options={"comment"="ISO 3166 country code"})
     */
    private $country;

    /**
     * @ORM\Embedded(class="Address")
     */
    private $address;

    /**
     * @ORM\Column(type="integer", nullable=true)
     */
    private $capacity;
}
