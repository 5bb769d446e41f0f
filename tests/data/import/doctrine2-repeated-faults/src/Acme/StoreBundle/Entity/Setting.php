<?php

namespace Acme\StoreBundle\Entity;

use Acme\CrmBundle\Model\OwnerInterface;
use Doctrine\ORM\Mapping as ORM;

/**
 * A store's setting. The legacy key column was dropped from the mapping but not from the
 * indexes, which four of them still name.
 *
 * @ORM\Entity
 * @ORM\Table(name="store_setting", indexes={
 *     @ORM\Index(name="setting_legacy", columns={"legacy_key"}),
 *     @ORM\Index(name="setting_legacy_scope", columns={"legacy_key", "scope"}),
 *     @ORM\Index(name="setting_scope_legacy", columns={"scope", "legacy_key"})
 * }, uniqueConstraints={
 *     @ORM\UniqueConstraint(name="setting_unique", columns={"legacy_key", "scope"})
 * })
 */
class Setting
{
    /** @ORM\Id @ORM\Column(type="integer") @ORM\GeneratedValue */
    private int $id;

    /** @ORM\Column(type="string", length=32) */
    private string $scope;

    /** @ORM\ManyToOne(targetEntity=OwnerInterface::class) */
    private ?OwnerInterface $owner = null;
}
