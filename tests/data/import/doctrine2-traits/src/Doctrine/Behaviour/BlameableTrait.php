<?php

namespace App\Doctrine\Behaviour;

use App\Entity\User;
use Doctrine\ORM\Mapping as ORM;

/**
 * Who made and who last changed the row, with when (a trait that uses another).
 */
trait BlameableTrait
{
    use TimestampableTrait;

    /**
     * @ORM\ManyToOne(targetEntity=User::class)
     * @ORM\JoinColumn(name="created_by_id", nullable=true)
     */
    protected $createdBy;

    public function touch(): void
    {
    }
}
