<?php

namespace Acme\ShopBundle\Entity;

use Doctrine\Common\Collections\ArrayCollection;
use Doctrine\ORM\Mapping as ORM;

/**
 * A registered buyer of the shop.
 *
 * @ORM\Entity(repositoryClass="Acme\ShopBundle\Repository\CustomerRepository")
 * @ORM\Table(name="customer", uniqueConstraints={
 *     @ORM\UniqueConstraint(name="customer_email_uq", columns={"email"})
 * })
 */
class Customer
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue(strategy="AUTO")
     */
    private $id;

    /**
     * @ORM\Column(type="string", length=180, options={"comment"="Login and contact address"})
     */
    private $email;

    /**
     * @ORM\Column(name="full_name", type="string", length=120)
     */
    private $fullName;

    /**
     * @ORM\Column(name="created_at", type="datetime")
     */
    private $createdAt;

    /**
     * @ORM\OneToOne(targetEntity="CustomerProfile", mappedBy="customer")
     */
    private $profile;

    /**
     * @ORM\OneToMany(targetEntity="Order", mappedBy="customer")
     */
    private $orders;

    public function __construct()
    {
        $this->orders = new ArrayCollection();
        $this->createdAt = new \DateTime();
    }
}
