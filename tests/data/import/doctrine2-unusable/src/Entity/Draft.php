<?php

declare(strict_types=1);

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="draft")
 */
class Draft
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     */
    private ?int $id = null;

    /* A comment that is never closed: PHP refuses the file.
    public function getId(): ?int
    {
        return $this->id;
    }
}
