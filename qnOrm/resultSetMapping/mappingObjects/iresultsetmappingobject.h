#pragma once

namespace Quenta
{
namespace Orm
{
namespace ResultSetMapping
{

// Base of the mapping objects; none of them can be copied, so Duplicate answers none.
class IResultSetMappingObject
{
public:
    IResultSetMappingObject() = default;
    IResultSetMappingObject(const IResultSetMappingObject&) = delete;
    IResultSetMappingObject& operator=(const IResultSetMappingObject&) = delete;
    virtual ~IResultSetMappingObject() = default;

    virtual IResultSetMappingObject* Duplicate() const { return nullptr; }
};

} // namespace ResultSetMapping
} // namespace Orm
} // namespace Quenta
