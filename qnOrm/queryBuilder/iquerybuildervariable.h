#pragma once

namespace Quenta
{
namespace Orm
{

// The common base of the query builders, which script values carry.
class IQueryBuilderVariable
{
public:
    virtual ~IQueryBuilderVariable() = default;
};

} // namespace Orm
} // namespace Quenta
