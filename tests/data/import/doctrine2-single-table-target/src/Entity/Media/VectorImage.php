<?php

namespace App\Entity\Media;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class VectorImage extends Image
{
    /**
     * @ORM\Column(name="view_box", type="string", length=64, nullable=true)
     */
    private $viewBox;
}
