<?php

namespace App\Entity;

use App\Entity\Media\Image;
use App\Entity\Party\Organisation;
use Doctrine\Common\Collections\ArrayCollection;
use Doctrine\Common\Collections\Collection;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Gallery
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    /**
     * @ORM\Column(type="string", length=150)
     */
    private $title;

    /**
     * @ORM\ManyToOne(targetEntity=Image::class)
     * @ORM\JoinColumn(name="cover_id", nullable=false)
     */
    private $cover;

    /**
     * @ORM\ManyToMany(targetEntity=Image::class)
     * @ORM\JoinTable(name="gallery_image")
     */
    private Collection $images;

    /**
     * @ORM\ManyToOne(targetEntity=Organisation::class)
     */
    private $owner;

    public function __construct()
    {
        $this->images = new ArrayCollection();
    }
}
