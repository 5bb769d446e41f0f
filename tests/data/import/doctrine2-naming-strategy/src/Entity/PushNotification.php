<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class PushNotification extends Notification
{
    /**
     * @ORM\Column(type="string", length=255)
     */
    private string $deviceToken;
}
