<?php

declare(strict_types=1);

namespace App\Service;

use App\Entity\Invoice Bill;

final class Billing
{
    /** @var Bill[] */
    private array $open = [];
}
