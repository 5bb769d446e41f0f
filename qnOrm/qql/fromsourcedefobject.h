#pragma once

#include <qnOrm/qql/commandchildobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Base of the FROM source, of the join list and of joins.
class FromSourceDefObject : public CommandChildObject
{
public:
    ~FromSourceDefObject() override = default;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
