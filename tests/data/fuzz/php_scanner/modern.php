
<?PHP
declare(strict_types=1);
namespace App\Entity;
use function in_array, sprintf;
use const PHP_EOL;
use Doctrine\ORM\{Mapping as ORM, EntityRepository,};
use App\{function f, const C, Model\Target};
/** @ORM\Entity */
#[\AllowDynamicProperties] #[Table(name: "a]b", opts: [1, [2, ']']])]
final readonly class Subject implements HasKind
{
    final public const KIND = "";
    #[\ReturnTypeWillChange]
    public function jsonSerialize(#[\SensitiveParameter] string $s): array { return [static::KIND]; }
    #[Assert\NotBlank]
    /** @ORM\Id @ORM\Column(type="integer") */
    public readonly int $id;
}
interface HasKind { public const KIND = 'x'; }
