<?php

namespace App\Entity;

use Doctrine\Common\Collections\ArrayCollection;
use Doctrine\Common\Collections\Collection;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="`user`", uniqueConstraints={@ORM\UniqueConstraint(name="user_group_uniq", columns={"`group`", "email"})})
 */
class User
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private ?int $id = null;

    /**
     * @ORM\Column(name="`group`", type="string", length=40)
     */
    private string $group;

    /**
     * @ORM\Column(type="string", length=180)
     */
    private string $email;

    /**
     * @ORM\ManyToMany(targetEntity=Order::class)
     * @ORM\JoinTable(name="`watch`",
     *     joinColumns={@ORM\JoinColumn(name="`user`", referencedColumnName="id")},
     *     inverseJoinColumns={@ORM\JoinColumn(name="`order`", referencedColumnName="id")}
     * )
     */
    private Collection $watched;

    public function __construct()
    {
        $this->watched = new ArrayCollection();
    }
}
