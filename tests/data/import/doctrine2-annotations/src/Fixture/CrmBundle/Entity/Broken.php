<?php

namespace Fixture\CrmBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * A syntax error: the heredoc below is never closed.
 *
 * @ORM\Entity
 */
class Broken
{
    /**
     * @ORM\Column(type="string")
     */
    private $name;

    public function describe()
    {
        return <<<TEXT
A broken entity
