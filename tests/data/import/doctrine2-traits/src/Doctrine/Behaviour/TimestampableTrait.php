<?php

namespace App\Doctrine\Behaviour;

use Doctrine\ORM\Mapping as ORM;

trait TimestampableTrait
{
    /**
     * @ORM\Column(name="created_at", type="datetime")
     */
    protected $createdAt;

    /**
     * @ORM\Column(name="updated_at", type="datetime", nullable=true)
     */
    protected $updatedAt;

    public function touch(): void
    {
        $this->updatedAt = new \DateTimeImmutable();
    }
}
