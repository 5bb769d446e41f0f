<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 */
class MailNotification extends Notification
{
    /**
     * @ORM\Column(type="string", length=180)
     */
    private string $recipientAddress;
}
