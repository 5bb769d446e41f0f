<?php

declare(strict_types=1);

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * Ein Kunde, in Latin-1 gespeichert.
 *
 * @ORM\Entity
 * @ORM\Table(name="kunde")
 */
class Kunde
{
    /**
     * @ORM\Id
     * @ORM\GeneratedValue
     * @ORM\Column(type="integer")
     */
    private ?int $id = null;

    /**
     * Schuhgrφίe.
     *
     * @ORM\Column(type="integer")
     */
    private int $grφίe = 0;

    /**
     * @ORM\ManyToOne(targetEntity="Ort")
     */
    private ?Ort $wohnort = null;

    public function grφίe(): int
    {
        return $this->grφίe;
    }
}
