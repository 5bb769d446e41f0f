#pragma once

#include <typeinfo>

namespace Quenta
{
namespace Orm
{

// The static type of a tag type: one readable, demangled text a type for the whole process.
// The ORM compares static types by address, so every caller must take them from here.
const char* InternStaticType(const std::type_info& type);

template <class Tag> const char* StaticTypeOf()
{
    static const char* const staticType = InternStaticType(typeid(Tag));
    return staticType;
}

} // namespace Orm
} // namespace Quenta
