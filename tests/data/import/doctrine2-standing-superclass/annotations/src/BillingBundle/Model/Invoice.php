<?php

namespace Acme\BillingBundle\Model;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\MappedSuperclass
 */
abstract class Invoice
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    protected $id;

    /**
     * @ORM\Column(type="string", length=20, unique=true)
     */
    protected $number;

    /**
     * @ORM\Column(name="issued_at", type="datetime")
     */
    protected $issuedAt;

    /**
     * @ORM\ManyToOne(targetEntity="CustomerInterface")
     * @ORM\JoinColumn(name="customer_id", referencedColumnName="id", nullable=false)
     */
    protected $customer;

    public function getNumber(): ?string
    {
        return $this->number;
    }
}
