#pragma once

#include <qnOrm/modelMap/modelObjects/imodelmapobject.h>
#include <qnOrm/modelMap/templateHolders/singleitemholder.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

class CModelMap;
class CEntityMap;
class CAssociationMap;

// A navigation property over an association: the owner alias leads to the referenced object,
// the inverse alias (owner direction) to the objects that hold the foreign key.
class CAssociationAliasMap : public IModelMapObject,
                             public SingleItemHolder<CAssociationMap, NullParam>,
                             public SingleItemHolder<CEntityMap, NullParam>
{
public:
    CAssociationAliasMap(CAssociationMap& association, CEntityMap& target,
                         String::CSmartString<wchar_t> name, bool bOwnerDirection, const char* tag);
    ~CAssociationAliasMap() override;

    const CAssociationMap& GetAssociation() const;
    // The entity the alias leads to.
    const CEntityMap& GetEntity() const;
    // The entity that carries the alias.
    const CEntityMap& GetSourceEntity() const;
    // True for the inverse alias: it leads to the owner entity's objects.
    bool IsOwnerDirection() const { return m_bOwnerDirection; }
    const String::CSmartString<wchar_t>& GetName() const { return m_name; }
    const CModelMap& GetModelMap() const;
    void SetCascadeRemove(bool bCascade) { bCascadeRemove = bCascade; }

    // Removing an object also removes the objects reached through this alias.
    bool bCascadeRemove = false;

private:
    String::CSmartString<wchar_t> m_name;
    bool m_bOwnerDirection;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
