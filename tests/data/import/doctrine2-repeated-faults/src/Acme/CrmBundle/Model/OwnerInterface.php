<?php

namespace Acme\CrmBundle\Model;

// Whoever owns store records; the application maps it in its Doctrine configuration, which this
// checkout does not hold.
interface OwnerInterface
{
    public function getId(): ?int;
}
