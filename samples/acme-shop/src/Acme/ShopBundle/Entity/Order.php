<?php

namespace Acme\ShopBundle\Entity;

use Doctrine\Common\Collections\ArrayCollection;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity(repositoryClass="Acme\ShopBundle\Repository\OrderRepository")
 * @ORM\Table(name="shop_order",
 *     indexes={@ORM\Index(name="shop_order_status_idx", columns={"status", "placed_at"})},
 *     uniqueConstraints={@ORM\UniqueConstraint(name="shop_order_number_uq", columns={"number"})}
 * )
 */
class Order
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    /**
     * @ORM\Column(type="string", length=20, options={"comment"="Number printed on the invoice"})
     */
    private $number;

    /**
     * @ORM\ManyToOne(targetEntity="Customer", inversedBy="orders")
     * @ORM\JoinColumn(nullable=false)
     */
    private $customer;

    /**
     * @ORM\Column(name="placed_at", type="datetime")
     */
    private $placedAt;

    /**
     * @ORM\Column(type="smallint", options={"comment"="0 new, 1 paid, 2 shipped, 3 cancelled"})
     */
    private $status = 0;

    /**
     * @ORM\OneToMany(targetEntity="OrderLine", mappedBy="order", cascade={"persist", "remove"})
     */
    private $lines;

    /**
     * @ORM\OneToMany(targetEntity="Payment", mappedBy="order")
     */
    private $payments;

    public function __construct()
    {
        $this->lines = new ArrayCollection();
        $this->payments = new ArrayCollection();
    }
}
