<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="subject")
 */
class Subject implements HasKind
{
    public const KIND = 'subject';
    private const SECRET = 2;
    final public const LIMIT = 10;
    protected const NAMES = ['a' => 'b', 'c' => ['d']];

    /**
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


    public const AFTER = 'after';
    final protected const FLAGS = [self::KIND, self::LIMIT];
    private static $count = 0;

    public function kind(): string
    {
        static::$count++;
        return static::KIND;
    }
}
