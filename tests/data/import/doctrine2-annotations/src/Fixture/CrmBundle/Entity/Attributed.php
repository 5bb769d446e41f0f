<?php

namespace Fixture\CrmBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

#[ORM\Entity]
#[ORM\Table(name: "attributed")]
class Attributed
{
    #[ORM\Id]
    #[ORM\Column(type: "integer")]
    private $id;
}
