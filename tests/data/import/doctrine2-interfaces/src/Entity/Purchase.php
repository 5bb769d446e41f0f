<?php

namespace App\Entity;

use App\Model\CustomerInterface;
use App\Model\NoteInterface;
use App\Model\ProductInterface;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Purchase
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    /**
     * @ORM\ManyToOne(targetEntity=CustomerInterface::class)
     * @ORM\JoinColumn(nullable=false)
     */
    private $customer;

    /**
     * @ORM\ManyToOne(targetEntity="App\Model\ProductInterface")
     */
    private $product;

    /**
     * @ORM\ManyToOne(targetEntity=NoteInterface::class)
     */
    private $note;

    /**
     * @ORM\ManyToMany(targetEntity=NoteInterface::class)
     */
    private $remarks;
}
