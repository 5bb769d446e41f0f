<?php

namespace App\Entity;

use App\Embeddable\Quota;
use Doctrine\Common\Collections\ArrayCollection;
use Doctrine\Common\Collections\Collection;
use Doctrine\ORM\Mapping as ORM;

/**
 * @ORM\Entity
 * @ORM\Table(indexes={
 *     @ORM\Index(name="api_key_handle_idx", columns={"key_handle"}),
 *     @ORM\Index(columns={"owner_id", "expires_at"})
 * })
 */
class ApiKey
{
    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    private ?int $id = null;

    /**
     * @ORM\Column(type="string", length=64)
     */
    private string $keyHandle;

    /**
     * @ORM\Column(type="datetime_immutable", nullable=true)
     */
    private ?\DateTimeImmutable $expiresAt = null;

    /**
     * @ORM\ManyToOne(targetEntity=UserAccount::class)
     * @ORM\JoinColumn(nullable=false)
     */
    private UserAccount $owner;

    /**
     * @ORM\ManyToMany(targetEntity=AccessScope::class)
     */
    private Collection $grantedScopes;

    /**
     * @ORM\Embedded(class=Quota::class)
     */
    private Quota $rateLimit;

    public function __construct()
    {
        $this->grantedScopes = new ArrayCollection();
    }
}
