<?php

namespace Acme\ShopBundle\Model;

use Acme\BillingBundle\Model\CustomerInterface;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\MappedSuperclass
 * @ORM\Table(name="shop_customers")
 */
class Customer implements CustomerInterface
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    protected $id;

    /**
     * @ORM\Column(type="string", length=180)
     */
    protected $email;

    public function getEmail(): string
    {
        return $this->email;
    }
}
