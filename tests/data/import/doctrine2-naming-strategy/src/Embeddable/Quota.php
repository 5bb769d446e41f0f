<?php

namespace App\Embeddable;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Embeddable
 */
class Quota
{
    /**
     * @ORM\Column(type="integer")
     */
    private int $maxCalls = 1000;

    /**
     * @ORM\Column(type="integer")
     */
    private int $perSeconds = 3600;
}
