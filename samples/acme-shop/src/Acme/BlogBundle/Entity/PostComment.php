<?php

namespace Acme\BlogBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="blog_comment", indexes={@ORM\Index(name="blog_comment_post_idx", columns={"post_id", "created_at"})})
 */
class PostComment
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    /**
     * @ORM\ManyToOne(targetEntity="Post", inversedBy="comments")
     * @ORM\JoinColumn(name="post_id", referencedColumnName="id", nullable=false, onDelete="CASCADE")
     */
    private $post;

    /**
     * @ORM\Column(name="author_name", type="string", length=80)
     */
    private $authorName;

    /**
     * @ORM\Column(type="text")
     */
    private $body;

    /**
     * @ORM\Column(name="created_at", type="datetime")
     */
    private $createdAt;

    /**
     * @ORM\Column(type="boolean", options={"comment"="Hidden until a moderator approves it"})
     */
    private $approved = false;
}
