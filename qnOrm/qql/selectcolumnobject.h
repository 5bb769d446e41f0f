#pragma once

#include <qnOrm/qql/commandchildobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Base of the columns of a select.
class SelectColumnObject : public CommandChildObject
{
public:
    ~SelectColumnObject() override = default;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
