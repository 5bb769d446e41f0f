<?php

namespace Fixture\StoreBundle\Model;

/**
 * A plain class without any mapping.
 */
abstract class BaseModel
{
    protected $loadedAt;

    public function touch()
    {
        $this->loadedAt = time();
    }
}
