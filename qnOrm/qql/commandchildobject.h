#pragma once

#include <qnOrm/qql/qqlbaseobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Base of the parts of a command that are not expressions.
class CommandChildObject : public QqlBaseObject
{
public:
    ~CommandChildObject() override = default;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
