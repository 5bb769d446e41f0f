<?php

namespace App\Entity;

use Doctrine\Common\Collections\ArrayCollection;
use Doctrine\Common\Collections\Collection;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="team")
 */
class Team
{
    /**
     * @ORM\Column(name="id", type="integer")
     * @ORM\Id
     * @ORM\GeneratedValue(strategy="AUTO")
     * @ORM\OneToMany(targetEntity="Player", mappedBy="team")
     */
    private $id;

    /**
     * @ORM\Column(type="string", length=80)
     */
    private $name;

    public function __construct()
    {
        $this->id = new ArrayCollection();
    }
}
