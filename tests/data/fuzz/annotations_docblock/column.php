<?php
/**
 * @ORM\Entity(repositoryClass="App\Repository\PostRepository")
 * @ORM\Table(name="post", indexes={@ORM\Index(name="ix_title", columns={"title"})})
 */
class Post
{
    /** @ORM\Column(type="string", length=255, nullable=true, options={"default": "x"}) */
    private $title;
}
