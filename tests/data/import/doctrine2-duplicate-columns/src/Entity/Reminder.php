<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Reminder extends Letter
{
    /**
     * @ORM\Column(type="text")
     */
    protected $body;

    /**
     * @ORM\Column(name="due_on", type="date")
     */
    private $dueOn;
}
