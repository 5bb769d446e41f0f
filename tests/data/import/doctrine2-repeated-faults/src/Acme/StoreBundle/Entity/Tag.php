<?php

namespace Acme\StoreBundle\Entity;

use Acme\CrmBundle\Model\OwnerInterface;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="store_tag")
 */
class Tag
{
    /** @ORM\Id @ORM\Column(type="integer") @ORM\GeneratedValue */
    private int $id;

    /** @ORM\Column(type="string", length=64) */
    private string $label;

    /** @ORM\ManyToOne(targetEntity=OwnerInterface::class) */
    private ?OwnerInterface $owner = null;
}
