<?php

namespace Acme\ShopBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * Every payment of an order; the kinds share one table.
 *
 * @ORM\Entity
 * @ORM\Table(name="payment", indexes={@ORM\Index(name="payment_paid_at_idx", columns={"paid_at"})})
 * @ORM\InheritanceType("SINGLE_TABLE")
 * @ORM\DiscriminatorColumn(name="kind", type="string", length=20)
 * @ORM\DiscriminatorMap({
 *     "payment"="Payment",
 *     "card"="CardPayment",
 *     "credit_card"="CreditCardPayment",
 *     "transfer"="BankTransferPayment"
 * })
 */
class Payment
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    protected $id;

    /**
     * @ORM\ManyToOne(targetEntity="Order", inversedBy="payments")
     * @ORM\JoinColumn(nullable=false)
     */
    protected $order;

    /**
     * @ORM\Column(type="decimal", precision=10, scale=2)
     */
    protected $amount;

    /**
     * @ORM\Column(name="paid_at", type="datetime", nullable=true)
     */
    protected $paidAt;
}
