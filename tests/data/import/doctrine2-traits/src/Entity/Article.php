<?php

namespace App\Entity;

use App\Doctrine\Behaviour\BlameableTrait;
use App\Doctrine\Behaviour as Behaviour;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Article
{
    use IdentifiedTrait, BlameableTrait {
        BlameableTrait::touch insteadof Behaviour\TimestampableTrait;
        BlameableTrait::touch as protected blame;
    }

    /**
     * @ORM\Column(type="string", length=200)
     */
    private $title;
}
