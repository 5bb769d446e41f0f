#pragma once

#include <qnOrm/qql/twooperandexpression.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// first > second.
class More : public TwoOperandExpression<More>
{
public:
    using TwoOperandExpression<More>::TwoOperandExpression;
    const wchar_t* GetName() const override { return L"More"; }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
