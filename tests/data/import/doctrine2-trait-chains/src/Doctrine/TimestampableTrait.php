<?php

declare(strict_types=1);

namespace App\Doctrine;

use App\Doctrine\Timestamp\CreatedAtTrait;
use App\Doctrine\Timestamp\UpdatedAtTrait;

/**
 * Both timestamps, for entities that want them together.
 */
trait TimestampableTrait
{
    use CreatedAtTrait;
    use UpdatedAtTrait;

    public function touch(): void
    {
        $this->updatedAt = new \DateTimeImmutable();
    }
}
