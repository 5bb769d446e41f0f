#pragma once

#include <qnOrm/modelMap/modelObjects/imodelmapobject.h>
#include <qnOrm/modelMap/templateHolders/listitemsholder.h>
#include <qnOrm/modelMap/templateHolders/singleitemholder.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

class CModelMap;
class CEntityMap;
class CFieldMap;
class CAssociationAliasMap;
class CAssociationFieldMap;

// One foreign-key relation: the owner entity holds the key columns, the inverse entity is the
// one they refer to (both the same for a self-reference). Each side may carry an alias, the
// navigation property that uses the relation.
class CAssociationMap : public IModelMapObject,
                        public SingleItemHolder<CEntityMap, AssociationOwner>,
                        public SingleItemHolder<CEntityMap, AssociationInverse>,
                        public ListItemsHolder<CAssociationFieldMap, NullParam>,
                        // The alias that leads to the owner entity (the inverse alias).
                        public SingleItemHolder<CAssociationAliasMap, AssociationOwner>,
                        // The alias that leads to the inverse entity (the owner alias).
                        public SingleItemHolder<CAssociationAliasMap, AssociationInverse>
{
public:
    typedef ListItemsHolder<CAssociationFieldMap, NullParam> FieldPairList;

    // The column base counts the pairs the owner already owns, so construct before filing.
    CAssociationMap(CEntityMap& owner, CEntityMap& inverse, String::CSmartString<wchar_t> name,
                    int optional);
    ~CAssociationMap() override;

    // The alias on the inverse entity that leads to the owner entity's objects.
    CAssociationAliasMap& AddInverseAlias(String::CSmartString<wchar_t> name, const char* tag);
    // The alias on the owner entity that leads to the inverse entity's object.
    CAssociationAliasMap& AddOwnerAlias(String::CSmartString<wchar_t> name, const char* tag);
    // One foreign-key column of the owner entity, named name, referring to the inverse column.
    CAssociationFieldMap& AddField(String::CSmartString<wchar_t> name,
                                   const CFieldMap& inverseColumn, const char* tag);

    const CEntityMap& GetOwnerEntity() const;
    const CEntityMap& GetInverseEntity() const;
    const CAssociationAliasMap& GetOwnerAlias() const;
    const CAssociationAliasMap& GetInverseAlias() const;
    bool HasOwnerAlias() const;
    bool HasInverseAlias() const;
    unsigned int GetFieldCount() const { return GetFields().GetCount(); }
    // The column pairs in registration order.
    const FieldPairList& GetFields() const { return *this; }
    const String::CSmartString<wchar_t>& GetName() const { return m_name; }
    // Where this association's key columns start in the owner entity's result columns.
    int GetColumnBase() const;
    // The pairs of the associations the owner entity owned before this one.
    int GetColumnOffset() const { return m_columnBase; }
    const CModelMap& GetModelMap() const;
    void SetDeferred(bool bDeferredConstraint) { bDeferred = bDeferredConstraint; }

    // 1: the reference may be absent (nullable key columns); 0: mandatory.
    int32_t bOptional;
    // The foreign-key constraint is checked at commit.
    bool bDeferred = false;

private:
    CEntityMap& MutableOwnerEntity() const;

    int32_t m_columnBase;
    String::CSmartString<wchar_t> m_name;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
