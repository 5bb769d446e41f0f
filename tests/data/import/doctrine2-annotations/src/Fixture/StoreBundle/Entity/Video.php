<?php

namespace Fixture\StoreBundle\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(name="media_video")
 */
class Video extends Media
{
    /** @ORM\Column(type="integer", options={"comment"="Length in seconds"}) */
    private $duration;
}
