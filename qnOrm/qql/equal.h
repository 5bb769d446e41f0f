#pragma once

#include <qnOrm/qql/twooperandexpression.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// first = second.
class Equal : public TwoOperandExpression<Equal>
{
public:
    using TwoOperandExpression<Equal>::TwoOperandExpression;
    const wchar_t* GetName() const override { return L"Equal"; }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
