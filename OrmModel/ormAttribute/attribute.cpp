#include <OrmModel/ormAttribute/attribute.h>

#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/attributetags.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/interfaces/ormobjectcontainers.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/utility/statictypeof.h>

namespace OrmModel
{

using Quenta::Orm::StaticTypeOf;
typedef OrmAttribute::Attribute::Associations AttributeEnds;

namespace
{

Quenta::Orm::IOrmObjectAssociation& EndOf(const Quenta::Orm::IOrmObject& object, const char* tag)
{
    return const_cast<Quenta::Orm::IOrmObject&>(object).GetAssociationList().GetAssociationHolder(
        tag);
}

} // namespace

void CAttribute::SetParentAttribute(TSingle<CAttribute> parent)
{
    if (parent) {
        SetOwnerProject(parent->GetOwnerProject(false));
        TSingle<CAttribute> root = parent->GetRootAttribute(false);
        SetRootAttribute(root ? root : parent);
    }
    BaseObjects::CBaseAttribute::SetParentAttribute(parent);
}

bool CAttribute::IsChildAttributesLoaded() const
{
    return !EndOf(*this, StaticTypeOf<AttributeEnds::ChildAttributes>()).IsLoaded();
}

void CAttribute::OnAfterInsert()
{
    OnInsert();
}

void CAttribute::OnBeforeUpdate()
{
    OnUpdate();
}

void CAttribute::OnBeforeDelete()
{
    OnDelete();
}

void CAttribute::OnAfterDelete()
{
    SetOwnerProject(TSingle<CProject>());
    SetAttributeType(TSingle<CAttributeType>());
}

void CAttribute::OnDeleted()
{
    Quenta::Orm::IOrmObjectAssociation& parentEnd =
        EndOf(*this, StaticTypeOf<AttributeEnds::ParentAttribute>());
    if (parentEnd.HasAssociatedObject()) {
        // Only a parent in memory has a collection to leave; nothing is loaded for it.
        Quenta::Orm::COrmObjectSingleContainer parent =
            parentEnd.GetAssociatedBaseObject(true, false);
        if (parent.Get() != nullptr) {
            EndOf(*parent.Get(), StaticTypeOf<AttributeEnds::ChildAttributes>())
                .RemoveAssociatedObject(this);
        }
    }
    SetAttributeType(TSingle<CAttributeType>());
    SetOwnerProject(TSingle<CProject>());
    SetRootAttribute(TSingle<CAttribute>());
}

} // namespace OrmModel
