<?php

declare(strict_types=1);

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * Ein Ort, in UTF-8 gespeichert.
 *
 * @ORM\Entity
 * @ORM\Table(name="ort")
 */
class Ort
{
    /**
     * @ORM\Id
     * @ORM\GeneratedValue
     * @ORM\Column(type="integer")
     */
    private ?int $id = null;

    /**
     * @ORM\Column(type="string", length=80)
     */
    private string $straße = '';
}
