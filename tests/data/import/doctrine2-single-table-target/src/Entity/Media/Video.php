<?php

namespace App\Entity\Media;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Video extends Media
{
    /**
     * @ORM\Column(type="integer")
     */
    private $duration;
}
