<?php

namespace Acme\ChannelBundle\Entity;

use Acme\ChannelBundle\Model\ChannelInterface;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="acme_channel")
 */
class Channel implements ChannelInterface
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private ?int $id = null;

    /**
     * @ORM\Column(type="string", length=100)
     */
    private string $name = '';
}
