<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Comment
{
    use IdentifiedTrait;
    use \App\Doctrine\Behaviour\TimestampableTrait;

    /**
     * @ORM\ManyToOne(targetEntity="Article")
     * @ORM\JoinColumn(nullable=false)
     */
    private $article;
}
