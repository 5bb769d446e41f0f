<?php

declare(strict_types=1);

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * What PHP 7 and 8 code looks like, around the mapped properties.
 *
 * @ORM\Entity
 * @ORM\Table(name="subject")
 */
class Subject
{
    private static string $template = <<<TEXT
        Subject {name}; it ends here;
        TEXT;

    private int|float $weight = 0;

    public function __construct(private string $label = 'none', protected ?array $tags = null)
    {
    }

    public static function create(string $name, ?Target $target = null): static
    {
        $subject = new static(label: $name, tags: []);
        $subject->name = $name;
        $subject->target = $target;
        return $subject;
    }

    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private ?int $id = null;

    /**
     * @ORM\Column(type="string", length=100)
     */
    private string $name = '';

    /**
     * @ORM\ManyToOne(targetEntity="Target")
     * @ORM\JoinColumn(name="target_id", referencedColumnName="id")
     */
    private ?Target $target = null;

    public function targetId(): ?int
    {
        return $this->target?->getId();
    }

    public function weigh(int|float $by): int|float
    {
        $scale = fn(int|float $x): int|float => $x * 2;
        return $this->weight = $scale($by);
    }

    public function kind(): string
    {
        return match (true) {
            $this->weight > 10 => 'heavy',
            $this->weight > 0 => 'light',
            default => 'none',
        };
    }

    public function describe(): string
    {
        $printer = new class ($this->name) {
            public function __construct(private string $text)
            {
            }

            public function print(): string
            {
                return <<<'RAW'
                    {raw; text}
                    RAW;
            }
        };
        return str_replace('{name}', $this->name, self::$template) . $printer->print();
    }

    public function status(): Status
    {
        return $this->target === null ? Status::Draft : Status::Linked;
    }
}

enum Status: string
{
    case Draft = 'draft';
    case Linked = 'linked';

    public function label(): string
    {
        return ucfirst($this->value);
    }
}
