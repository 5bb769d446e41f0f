#include <qnOrm/modelMap/modelObjects/indexmap.h>

#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/modelMap/modelObjects/indexfieldmap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

CIndexMap::CIndexMap(CEntityMap& entity, String::CSmartString<wchar_t> name, bool bUnique,
                     const char* staticType)
    : IModelMapObject(staticType), m_name(name), m_bUnique(bUnique)
{
    SingleItemHolder<CEntityMap, NullParam>::SetItem(entity);
}

CIndexMap::~CIndexMap() = default;

const CEntityMap& CIndexMap::GetEntity() const
{
    return SingleItemHolder<CEntityMap, NullParam>::GetItem();
}

void CIndexMap::AddField(const CFieldMap& column)
{
    FieldList::Insert(column);
    CModelMap& modelMap = SingleItemHolder<CEntityMap, NullParam>::GetItem().GetModelMap();
    CIndexFieldMap& indexField = modelMap.CreateItem<CIndexFieldMap>(
        enmObjectTypeIndexField,
        String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr)), *this, column);
    IndexFieldList::Insert(indexField);
}

void CIndexMap::AddFields(const CAssociationMap& association)
{
    for (const CAssociationFieldMap* pPair : association.GetFields())
        AddField(pPair->GetOwnerField());
}

const CModelMap& CIndexMap::GetModelMap() const
{
    return GetEntity().GetModelMap();
}

CIndexFieldMap::CIndexFieldMap(CIndexMap& index, const CFieldMap& column) : IModelMapObject(nullptr)
{
    SingleItemHolder<CIndexMap, NullParam>::SetItem(index);
    SingleItemHolder<CFieldMap, NullParam>::SetItem(column);
}

CIndexFieldMap::~CIndexFieldMap() = default;

const CIndexMap& CIndexFieldMap::GetIndex() const
{
    return SingleItemHolder<CIndexMap, NullParam>::GetItem();
}

const CFieldMap& CIndexFieldMap::GetField() const
{
    return SingleItemHolder<CFieldMap, NullParam>::GetItem();
}

const CModelMap& CIndexFieldMap::GetModelMap() const
{
    return GetIndex().GetModelMap();
}

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
