#pragma once

#include <qnOrm/qql/twooperandexpression.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// first >= second.
class EqualOrMore : public TwoOperandExpression<EqualOrMore>
{
public:
    using TwoOperandExpression<EqualOrMore>::TwoOperandExpression;
    const wchar_t* GetName() const override { return L"EqualOrMore"; }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
