<?php

namespace Acme\MailBundle\Entity;

use Acme\ShopBundle\Entity\Customer;
use Doctrine\ORM\Mapping as ORM;

/**
 * The mapping that the application's own email classes extend; none of them is in this
 * platform.
 *
 * @ORM\MappedSuperclass
 */
abstract class AbstractEmail
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    protected ?int $id = null;

    /**
     * @ORM\Column(type="string", length=200)
     */
    protected string $subject = '';

    /**
     * @ORM\ManyToOne(targetEntity=Customer::class)
     */
    protected ?Customer $recipient = null;
}
