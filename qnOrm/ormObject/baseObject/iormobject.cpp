#include <qnOrm/ormObject/baseObject/iormobject.h>

#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/ormObject/object/objectmapper.h>

namespace Quenta
{
namespace Orm
{

PropertyList& IOrmObject::GetPropertyList()
{
    return GetObjectHolder().GetPropertyList();
}

const PropertyList& IOrmObject::GetPropertyList() const
{
    return GetObjectHolder().GetPropertyList();
}

AssociationList& IOrmObject::GetAssociationList()
{
    return GetObjectHolder().GetAssociationList();
}

const AssociationList& IOrmObject::GetAssociationList() const
{
    return GetObjectHolder().GetAssociationList();
}

IndexList& IOrmObject::GetIndexList()
{
    return GetObjectHolder().GetIndexList();
}

const IndexList& IOrmObject::GetIndexList() const
{
    return GetObjectHolder().GetIndexList();
}

void IOrmObject::AcceptChanges(int part)
{
    GetObjectHolder().AcceptChanges(part);
}

bool IOrmObject::IsModified(int part) const
{
    return GetObjectHolder().IsModified(part);
}

void IOrmObject::ResetAfterDelete()
{
    GetObjectHolder().ResetAfterDelete();
}

String::CSmartString<wchar_t> IOrmObject::GetIdentityKey(bool bCurrent) const
{
    return GetObjectHolder().GetIdentityKey(bCurrent);
}

void IOrmObject::CopyAssociationToAttachedPk()
{
    ObjectMapper::CopyAssociationToAttachedPk(GetObjectHolder());
}

} // namespace Orm
} // namespace Quenta
