<?php

namespace Acme\CrmBundle\Model;

// Whoever owns store records; the application maps it in resolve_target_entities, which this
// checkout does not hold.
interface OwnerInterface
{
    public function getId(): ?int;
}
