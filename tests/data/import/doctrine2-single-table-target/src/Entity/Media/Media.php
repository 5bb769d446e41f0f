<?php

namespace App\Entity\Media;

use Doctrine\ORM\Mapping as ORM;

/**
 * Every kind of upload lives in the one "media" table.
 *
 * @ORM\Entity
 * @ORM\Table(name="media")
 * @ORM\InheritanceType("SINGLE_TABLE")
 * @ORM\DiscriminatorColumn(name="kind", type="string", length=16)
 * @ORM\DiscriminatorMap({"image"=Image::class, "vector"=VectorImage::class, "video"=Video::class})
 */
abstract class Media
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    protected $id;

    /**
     * @ORM\Column(type="string", length=255)
     */
    protected $path;
}
