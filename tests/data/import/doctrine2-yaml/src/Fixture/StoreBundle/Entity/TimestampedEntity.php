<?php

namespace Fixture\StoreBundle\Entity;

abstract class TimestampedEntity
{
    protected $createdAt;

    protected $updatedAt;
}
