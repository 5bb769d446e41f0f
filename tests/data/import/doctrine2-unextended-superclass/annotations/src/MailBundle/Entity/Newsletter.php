<?php

namespace Acme\MailBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\MappedSuperclass
 * @ORM\Table(name="mail_newsletter")
 */
abstract class Newsletter
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     */
    protected ?int $id = null;

    /**
     * @ORM\Column(type="text")
     */
    protected string $body = '';
}
