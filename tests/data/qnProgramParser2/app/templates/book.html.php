<h1><?php echo $book->getTitle(); ?></h1>
<!-- /** @ORM\Entity */ -->
