<?php

namespace Fixture\CrmBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * Everyone the company deals with; the kinds share one table.
 *
 * @ORM\Entity
 * @ORM\Table(name="contact", indexes={@ORM\Index(name="contact_email_idx", columns={"email"})})
 * @ORM\InheritanceType("SINGLE_TABLE")
 * @ORM\DiscriminatorColumn(name="kind", type="string", length=16)
 * @ORM\DiscriminatorMap({
 *     "contact"="Contact",
 *     "person"="Person",
 *     "employee"="Employee",
 *     "company"="Company"
 * })
 */
class Contact
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    protected $id;

    /**
     * @ORM\Column(type="string", length=180, nullable=true)
     */
    protected $email;

    /**
     * @ORM\OneToOne(targetEntity="Account", mappedBy="contact")
     */
    protected $account;
}
