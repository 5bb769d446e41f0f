<?php

namespace Fixture\StoreBundle\Entity;

abstract class AuditedEntity extends TimestampedEntity
{
    protected $createdBy;
}
