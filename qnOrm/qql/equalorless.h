#pragma once

#include <qnOrm/qql/twooperandexpression.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// first <= second.
class EqualOrLess : public TwoOperandExpression<EqualOrLess>
{
public:
    using TwoOperandExpression<EqualOrLess>::TwoOperandExpression;
    const wchar_t* GetName() const override { return L"EqualOrLess"; }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
