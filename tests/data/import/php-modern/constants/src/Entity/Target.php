<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

interface HasKind
{
    public const KIND = 'target';
    const PLAIN = 1;

    public function kind(): string;
}

/**
 * @ORM\Entity
 * @ORM\Table(name="target")
 */
class Target implements HasKind
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    final public const LIMIT = 10;

    public function kind(): string
    {
        return self::KIND;
    }
}
