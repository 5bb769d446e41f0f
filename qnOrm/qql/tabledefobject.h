#pragma once

#include <qnOrm/qql/commandchildobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Base of the table definitions of a FROM source.
class TableDefObject : public CommandChildObject
{
public:
    ~TableDefObject() override = default;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
