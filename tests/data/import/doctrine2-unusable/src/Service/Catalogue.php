<?php

declare(strict_types=1);

namespace App\Service;

use App\Entity\Subject;

final class Catalogue
{
    /** @var Subject[] */
    private array $subjects = [];

    public function add(Subject $subject): void
    {
        $this->subjects[] = $subject;
    }
}
