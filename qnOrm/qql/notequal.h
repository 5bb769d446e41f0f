#pragma once

#include <qnOrm/qql/twooperandexpression.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// first != second.
class NotEqual : public TwoOperandExpression<NotEqual>
{
public:
    using TwoOperandExpression<NotEqual>::TwoOperandExpression;
    const wchar_t* GetName() const override { return L"NotEqual"; }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
