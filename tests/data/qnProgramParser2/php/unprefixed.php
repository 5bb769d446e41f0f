<?php
namespace Shop\Entity;

/**
 * @Entity
 * @Table(name="orders")
 */
class Order
{
    /** @Id @Column(type="integer") */
    private $id;

    /** @ManyToOne(targetEntity="Customer") */
    private $customer;
}
