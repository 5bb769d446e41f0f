#pragma once

#include <qnOrm/qql/qqlbaseobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Base of every QQL expression: constants, names, variables, casts, comparisons, groups.
class ExpressionObject : public QqlBaseObject
{
public:
    ~ExpressionObject() override = default;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
