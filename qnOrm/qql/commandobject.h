#pragma once

#include <qnOrm/qql/qqlbaseobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Base of the QQL commands (insert, update, delete, select, create, drop).
class CommandObject : public QqlBaseObject
{
public:
    ~CommandObject() override = default;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
