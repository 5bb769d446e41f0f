<?php

namespace App\Entity;

use function App\Util\{format, parse};
use Doctrine\ORM\{Mapping as ORM, EntityRepository};
use App\Model\{Target, Kind as K,};
use Symfony\Component\Validator\{Constraints, Validation};

/**
 * @ORM\Entity
 * @ORM\Table(name="subject")
 */
class Subject
{

    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private $id;

    /**
     * @ORM\Column(type="string", length=100)
     */
    private $name;

    /**
     * @ORM\ManyToOne(targetEntity="Target")
     * @ORM\JoinColumn(name="target_id", referencedColumnName="id")
     */
    private $target;

}
