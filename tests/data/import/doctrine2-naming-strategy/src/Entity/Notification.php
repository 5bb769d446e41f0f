<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/**
 * One table for every kind; the indexes name the columns of the kinds below.
 *
 * @ORM\Entity
 * @ORM\InheritanceType("SINGLE_TABLE")
 * @ORM\DiscriminatorColumn(name="kind", type="string", length=20)
 * @ORM\DiscriminatorMap({"mail"=MailNotification::class, "push"=PushNotification::class})
 * @ORM\Table(indexes={
 *     @ORM\Index(name="notification_device_idx", columns={"device_token"}),
 *     @ORM\Index(name="notification_sent_idx", columns={"sent_at", "kind"}),
 *     @ORM\Index(name="notification_kind_device_idx", columns={"kind", "device_token"}),
 *     @ORM\Index(name="notification_reach_idx", columns={"recipient_address", "device_token"})
 * })
 */
class Notification
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private ?int $id = null;

    /**
     * @ORM\Column(type="datetime_immutable")
     */
    private \DateTimeImmutable $sentAt;
}
