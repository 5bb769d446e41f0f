<?php

namespace Fixture\CrmBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class Employee extends Person
{
    /** @ORM\Column(name="employee_number", type="string", length=12, nullable=true) */
    private $employeeNumber;
}
