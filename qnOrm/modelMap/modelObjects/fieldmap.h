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
class CAssociationFieldMap;

// One column of an entity: primary-key, data or foreign-key column.
class CFieldMap : public IModelMapObject,
                  public SingleItemHolder<CEntityMap, NullParam>,
                  public ListItemsHolder<CAssociationFieldMap, AssociationOwner>
{
public:
    typedef ListItemsHolder<CAssociationFieldMap, AssociationOwner> AssociationPairList;

    // Takes its column and data positions from the entity's counts at this moment.
    CFieldMap(CEntityMap& entity, String::CSmartString<wchar_t> name,
              String::CSmartString<wchar_t> dataType, int size, bool bAllowsNull,
              String::CSmartString<wchar_t> defaultValue, const char* staticType);
    ~CFieldMap() override;

    const String::CSmartString<wchar_t>& GetName() const { return m_name; }
    // The QQL type name ("integer", "string", "text", "bool", "double").
    const String::CSmartString<wchar_t>& GetDataType() const { return m_dataType; }
    // -1 means unbounded.
    int GetSize() const { return m_size; }
    bool AllowsNull() const { return m_bAllowsNull; }
    bool IsAutoIncrement() const { return m_bAutoIncrement; }
    // The null string means no default.
    const String::CSmartString<wchar_t>& GetDefaultValue() const { return m_defaultValue; }
    bool IsCaseSensitive() const { return m_bCaseSensitive; }
    void SetCaseSensitive(bool bCaseSensitive) { m_bCaseSensitive = bCaseSensitive; }
    uint32_t GetColumnPosition() const { return m_columnPosition; }
    uint32_t GetDataPosition() const { return m_dataPosition; }

    const CEntityMap& GetOwnerEntity() const;
    const CModelMap& GetModelMap() const;

    // The entity's key-column name map holds this column's name.
    bool IsPrimaryKey() const;
    // The column is the owner-side column of at least one association pair.
    bool IsAssociationField() const { return !GetAssociationPairs().IsEmpty(); }
    const AssociationPairList& GetAssociationPairs() const { return *this; }

private:
    friend class CEntityMap;
    friend class CAssociationFieldMap;

    void SetAutoIncrement(bool bAutoIncrement) { m_bAutoIncrement = bAutoIncrement; }

    String::CSmartString<wchar_t> m_name;
    uint32_t m_columnPosition;
    uint32_t m_dataPosition;
    String::CSmartString<wchar_t> m_dataType;
    int32_t m_size;
    bool m_bAllowsNull;
    bool m_bAutoIncrement = false;
    String::CSmartString<wchar_t> m_defaultValue;
    bool m_bCaseSensitive = true;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
