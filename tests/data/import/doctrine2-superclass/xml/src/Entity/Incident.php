<?php

namespace App\Entity;

final class Incident extends Owned implements \JsonSerializable
{
    private $id;

    private $severity;

    public function jsonSerialize(): mixed
    {
        return ['severity' => $this->severity];
    }
}
