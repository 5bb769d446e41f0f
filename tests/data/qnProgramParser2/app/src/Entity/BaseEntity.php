<?php
namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * Shared columns; not a table of its own.
 *
 * @ORM\MappedSuperclass
 */
abstract class BaseEntity
{
    /**
     * A column inside the body is not what makes an entity.
     *
     * @ORM\Column(type="datetime")
     */
    protected $createdAt;
}
