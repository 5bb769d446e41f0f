<?php

namespace Acme\BlogBundle\Entity;

use Acme\ShopBundle\Entity\Customer;
use Doctrine\Common\Collections\ArrayCollection;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity(repositoryClass="Acme\BlogBundle\Repository\PostRepository")
 * @ORM\Table(name="blog_post",
 *     indexes={@ORM\Index(name="blog_post_published_idx", columns={"published_at"})},
 *     uniqueConstraints={@ORM\UniqueConstraint(name="blog_post_slug_uq", columns={"slug"})}
 * )
 */
class Post
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    /**
     * @ORM\Column(type="string", length=200)
     */
    private $title;

    /**
     * @ORM\Column(type="string", length=200)
     */
    private $slug;

    /**
     * @ORM\Column(type="text")
     */
    private $body;

    /**
     * @ORM\Column(name="published_at", type="datetime", nullable=true, options={"comment"="Empty while the post is a draft"})
     */
    private $publishedAt;

    /**
     * @ORM\ManyToOne(targetEntity="Acme\ShopBundle\Entity\Customer")
     * @ORM\JoinColumn(name="author_id", referencedColumnName="id", nullable=false)
     */
    private $author;

    /**
     * @ORM\OneToMany(targetEntity="PostComment", mappedBy="post", orphanRemoval=true)
     */
    private $comments;

    public function __construct()
    {
        $this->comments = new ArrayCollection();
    }
}
