<?php

namespace App\Entity;

use function in_array;
use function sprintf, strtoupper;
use Doctrine\ORM\Mapping as ORM;
use const PHP_EOL;
use const App\Config\LIMIT as MAX;

/**
 * @ORM\Entity
 * @ORM\Table(name="subject")
 */
class Subject
{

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


    public function describe(): string
    {
        return in_array($this->name, ['a'], true) ? sprintf('%s%s', strtoupper($this->name), PHP_EOL) : (string) MAX;
    }
}
