#pragma once

#include <qnCore/qnDataStructures/variantvalue.h>

namespace Quenta
{
namespace Orm
{

// The common base of the query builders: where condition groups hand their bound values.
class IQueryBuilderVariable
{
public:
    virtual ~IQueryBuilderVariable() = default;

    // Appends one bound value with the flags it takes to the generator.
    virtual void AddVariable(const Quenta::CVariantValue& value, int flags) = 0;
};

} // namespace Orm
} // namespace Quenta
