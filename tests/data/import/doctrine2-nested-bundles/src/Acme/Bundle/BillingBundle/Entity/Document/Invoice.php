<?php

namespace Acme\Bundle\BillingBundle\Entity\Document;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Invoice
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    /**
     * @ORM\ManyToOne(targetEntity="Acme\Bundle\ContactBundle\Entity\Contact")
     */
    private $contact;
}
