#include <qnOrm/repository/iormobjectrepository.h>

namespace Quenta
{
namespace Orm
{

IOrmObjectRepository::~IOrmObjectRepository() = default;

} // namespace Orm
} // namespace Quenta
