<?php

namespace Fixture\CrmBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * A label of the CRM; the store has a class of the same short name.
 *
 * @ORM\Entity
 * @ORM\Table(name="crm_tag")
 */
class Tag
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    /**
     * @ORM\Column(type="string", length=40)
     */
    private $name;
}
