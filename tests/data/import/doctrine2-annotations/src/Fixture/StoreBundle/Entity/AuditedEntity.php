<?php

namespace Fixture\StoreBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\MappedSuperclass
 */
abstract class AuditedEntity extends TimestampedEntity
{
    /**
     * @ORM\Column(name="created_by", type="string", length=64, nullable=true)
     */
    protected $createdBy;
}
