<?php

namespace App\Entity;

use App\Entity\Media\VectorImage;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Badge
{
    /**
     * @ORM\Id
     * @ORM\Column(type="string", length=32)
     */
    private $code;

    /**
     * @ORM\ManyToOne(targetEntity=VectorImage::class)
     * @ORM\JoinColumn(name="artwork_id", referencedColumnName="id", onDelete="SET NULL")
     */
    private $artwork;
}
