#pragma once

#include <qnOrm/qql/twooperandexpression.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// first < second.
class Less : public TwoOperandExpression<Less>
{
public:
    using TwoOperandExpression<Less>::TwoOperandExpression;
    const wchar_t* GetName() const override { return L"Less"; }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
