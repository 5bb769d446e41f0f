#pragma once

#include <qnOrm/qql/oneoperandexpression.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Whether the operand is NULL.
class IsNull : public OneOperandExpression<IsNull>
{
public:
    using OneOperandExpression<IsNull>::OneOperandExpression;
    const wchar_t* GetName() const override { return L"IsNull"; }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
