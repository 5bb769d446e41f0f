<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;
use Symfony\Component\Validator\Constraints as Assert;

/**
 * @ORM\Embeddable
 */
final class Money
{
    /**
     * An identifier of the value object: the column is what counts.
     *
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @Assert\PositiveOrZero
     */
    private $amount;

    /**
     * @Assert\Currency
     * @ORM\Column(type="string", length=3)
     * @ORM\Version
     */
    private $currency;
}
