<?php

namespace Fixture\StoreBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="media_image")
 */
class Image extends Media
{
    /** @ORM\Column(type="smallint") */
    private $width;

    /** @ORM\Column(type="smallint") */
    private $height;
}
