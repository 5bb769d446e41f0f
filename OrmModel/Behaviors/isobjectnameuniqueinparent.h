#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace Logic
{

// Whether no other child of the parent has the name, by the entity tags of the child and the
// parent (Entity in Project, Index in Entity, Module in Project). An existing object (objectId
// set) is compared with its siblings; a new one (objectId 2147483646) with the children of
// parentId. Both ids 2147483646 answer true without a query.
bool IsObjectNameUniqueInParent(Quenta::Orm::IOrmEntityManager& manager, const char* childType,
                                const char* parentType, long parentId, long objectId,
                                String::CSmartString<wchar_t> name);

} // namespace Logic
