<?php

namespace App\Model;

interface ProductInterface
{
    public function getSku(): string;
}
