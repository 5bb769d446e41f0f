<?php

namespace App\Entity;

abstract class AbstractEmail
{
    protected ?int $id = null;

    protected string $subject = '';
}
