<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * Written by a developer who types annotations in lower case.
 *
 * @ORM\entity
 * @ORM\table(name="author")
 */
class Author
{
    /**
     * @ORM\id
     * @ORM\column(type="integer")
     * @ORM\generatedValue
     */
    private $id;

    /**
     * @ORM\column(type="string", length=120)
     */
    private $name;

    /**
     * @ORM\oneToMany(targetEntity="Book", mappedBy="author")
     */
    private $books;
}
