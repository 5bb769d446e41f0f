<?php

namespace App\Entity\Media;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Image extends Media
{
    /**
     * @ORM\Column(type="smallint", nullable=true)
     */
    protected $width;

    /**
     * @ORM\Column(type="smallint", nullable=true)
     */
    protected $height;
}
