// The shared result of an executed query, as the diagram serializers receive it.
#pragma once

#include <boost/shared_ptr.hpp>

namespace Quenta
{
namespace Database
{
class CDataResult;
} // namespace Database

namespace Orm
{

typedef boost::shared_ptr<Database::CDataResult> XArrayResult;

} // namespace Orm
} // namespace Quenta
