<?php

declare(strict_types=1);

namespace App\Entity;

use Doctrine\ORM\Mapping\Column;
use Doctrine\ORM\Mapping\Entity;
use Doctrine\ORM\Mapping\GeneratedValue;
use Doctrine\ORM\Mapping\Id;
use Doctrine\ORM\Mapping\ManyToOne;

#[Entity]
class Subject
{
    #[Id, GeneratedValue, Column(type: 'integer')]
    private ?int $id = null;

    #[Column(length: 120)]
    private string $name = '';

    #[ManyToOne(targetEntity: Target::class)]
    private ?Target $target = null;
}
