<?php

namespace App\Entity;

use Doctrine\ORM\Mapping\Column;
use Doctrine\ORM\Mapping\Entity;
use Doctrine\ORM\Mapping\GeneratedValue;
use Doctrine\ORM\Mapping\Id;
use Doctrine\ORM\Mapping\JoinColumn;
use Doctrine\ORM\Mapping\ManyToOne;

/**
 * Imported annotation classes, named in another case than they are declared: PHP does not mind.
 *
 * @entity
 */
class Book
{
    /**
     * @id
     * @column(type="integer")
     * @generatedvalue
     */
    private $id;

    /**
     * @COLUMN(type="string", length=200)
     */
    private $title;

    /**
     * @column(name="published_on", type="date", nullable=true)
     */
    private $publishedOn;

    /**
     * @manytoone(targetEntity="Author", inversedBy="books")
     * @joincolumn(name="writer_id", nullable=false)
     */
    private $author;
}
