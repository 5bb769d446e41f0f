<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="subject")
 */
class Subject
{
    public readonly string $code;
    protected readonly ?int $rank;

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


    private readonly array $tags;

    public function __construct(public readonly string $label = '', string $code = 'x')
    {
        $this->code = $code;
        $this->rank = null;
        $this->tags = [];
    }
}
