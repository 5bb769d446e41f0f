#pragma once

#include <qnOrm/qql/oneoperandexpression.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Whether the operand is not NULL.
class IsNotNull : public OneOperandExpression<IsNotNull>
{
public:
    using OneOperandExpression<IsNotNull>::OneOperandExpression;
    const wchar_t* GetName() const override { return L"IsNotNull"; }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
