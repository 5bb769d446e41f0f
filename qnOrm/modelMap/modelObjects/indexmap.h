#pragma once

#include <qnOrm/modelMap/modelObjects/imodelmapobject.h>
#include <qnOrm/modelMap/templateHolders/listitemsholder.h>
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
class CFieldMap;
class CIndexFieldMap;
class CAssociationMap;

// One named index (in this model always a unique key) of an entity: its columns in key order.
class CIndexMap : public IModelMapObject,
                  public SingleItemHolder<CEntityMap, NullParam>,
                  public ListItemsHolder<CIndexFieldMap, NullParam>,
                  public ListItemsHolder<CFieldMap, NullParam>
{
public:
    typedef ListItemsHolder<CIndexFieldMap, NullParam> IndexFieldList;
    typedef ListItemsHolder<CFieldMap, NullParam> FieldList;

    CIndexMap(CEntityMap& entity, String::CSmartString<wchar_t> name, bool bUnique,
              const char* staticType);
    ~CIndexMap() override;

    // Appends one column; nothing checks that it belongs to the entity or is not there yet.
    void AddField(const CFieldMap& column);
    // Appends the owner-side column of each of the association's pairs, in pair order.
    void AddFields(const CAssociationMap& association);

    const String::CSmartString<wchar_t>& GetName() const { return m_name; }
    bool IsUnique() const { return m_bUnique; }
    const CEntityMap& GetEntity() const;
    const CModelMap& GetModelMap() const;
    const IndexFieldList& GetIndexFields() const { return *this; }
    // The same columns as column maps, in key order.
    const FieldList& GetFields() const { return *this; }

private:
    String::CSmartString<wchar_t> m_name;
    bool m_bUnique;
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
