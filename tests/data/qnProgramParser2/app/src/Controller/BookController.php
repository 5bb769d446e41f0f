<?php
namespace App\Controller;

use Symfony\Component\Routing\Annotation\Route;
use App\Entity\Book;

/**
 * Writes the annotation's short name like the entities do, in another namespace.
 *
 * @Route("/books")
 */
class BookController
{
    /**
     * @Route("/{id}", name="book_show")
     */
    public function show(Book $book)
    {
        return $book->getTitle();
    }
}
