#pragma once

#include <qnOrm/qql/twooperandexpression.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Whether first is one of the values of the set (second).
class InSet : public TwoOperandExpression<InSet>
{
public:
    using TwoOperandExpression<InSet>::TwoOperandExpression;
    const wchar_t* GetName() const override { return L"InSet"; }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
