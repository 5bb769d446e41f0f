<?php

namespace Fixture\CrmBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Company extends Contact
{
    /** @ORM\Column(name="vat_number", type="string", length=20, nullable=true) */
    private $vatNumber;
}
