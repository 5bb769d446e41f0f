<?php
namespace App\Entity;

use Doctrine\ORM\Mapping;

/**
 * @Mapping\Entity
 * @Mapping\Table(name="authors")
 */
class Author
{
    /** @Mapping\Id @Mapping\Column(type="integer") */
    private $id;
}
