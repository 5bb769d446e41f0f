<?php

namespace App\Model;

interface CustomerInterface
{
    public function getEmail(): string;
}
