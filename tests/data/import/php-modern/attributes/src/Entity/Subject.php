<?php

namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;
use Symfony\Component\Validator\Constraints as Assert;

/**
 * @ORM\Entity
 * @ORM\Table(name="subject")
 */
#[\AllowDynamicProperties]
#[Table(name: "subject [old]"), Deprecated(reason: 'see ]')]
class Subject implements \JsonSerializable
{
    #[\ReturnTypeWillChange]
    public function jsonSerialize(): array
    {
        return ['id' => $this->id, 'name' => $this->name];
    }

    /**
     * @ORM\Id
     * @ORM\Column(type="integer")
     * @ORM\GeneratedValue
     */
    #[Assert\Positive] #[Groups(['read', "write]"])]
    private $id;

    #[Assert\NotBlank(message: 'name [required]'), Assert\Length(max: 100, options: ['a' => [1, [2]]])]
    /**
     * @ORM\Column(type="string", length=100)
     */
    private $name;

    #[Assert\Valid]
    /**
     * @ORM\ManyToOne(targetEntity="Target")
     * @ORM\JoinColumn(name="target_id", referencedColumnName="id")
     */
    private $target;


    #[\Deprecated]
    public function rename(#[\SensitiveParameter] string $name, #[Foo([1, 2])] int $times = 1): void
    {
        $this->name = $name;
    }

    #[Assert\Callback]
    #[ORM\PrePersist]
    public function check(): void
    {
    }
}
