<?php

namespace App\Entity\Party;

use Doctrine\ORM\Mapping as ORM;

/**
 * Each kind of party has a table of its own beside this one, keyed by the same id.
 *
 * @ORM\Entity
 * @ORM\InheritanceType("JOINED")
 * @ORM\DiscriminatorColumn(name="type", type="string", length=20)
 * @ORM\DiscriminatorMap({"organisation"=Organisation::class})
 */
abstract class Party
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    protected $id;

    /**
     * @ORM\Column(type="string", length=120)
     */
    protected $name;
}
