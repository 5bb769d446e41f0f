<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

// Größe und Maße: written in Latin-1, as older editors saved it.

/**
 * @ORM\Entity
 * @ORM\Table(name="subject")
 */
class Subject
{
    const GRÖßE = 'groß';

    /**
     * Schüssel.
     *
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    /**
     * @ORM\Column(type="string", length=100)
     */
    private $name;

    /**
     * @ORM\ManyToOne(targetEntity="Target")
     * @ORM\JoinColumn(name="target_id", referencedColumnName="id")
     */
    private $target;

    /* Bytes that are no text at all: €þÿ. */
    public function größe(): string
    {
        return "Ärger" . self::GRÖßE;
    }
}
