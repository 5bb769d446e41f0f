<?php

namespace Fixture\CrmBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Person extends Contact
{
    /** @ORM\Column(name="first_name", type="string", length=60, nullable=true) */
    protected $firstName;

    /** @ORM\Column(name="last_name", type="string", length=60, nullable=true) */
    protected $lastName;
}
