#include <Services/ModelObjects/relationfieldpairs.h>

#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrowiterator.h>

#include <cstddef>
#include <string>

namespace Services
{
namespace ModelServiceTools
{

CRelationFieldPairs::CRelationFieldPairs(const char* context, const wchar_t* selector,
                                         std::vector<const wchar_t*> ids, const wchar_t* entityName,
                                         std::vector<const wchar_t*> marks, const wchar_t* receiver,
                                         const wchar_t* postfix)
    : m_context(context), m_selector(selector), m_ids(std::move(ids)), m_entityName(entityName),
      m_marks(std::move(marks)), m_receiver(receiver), m_postfix(postfix)
{
}

void CRelationFieldPairs::DefinePairColumns(Quenta::Services::CDatapack& datapack,
                                            Quenta::Services::TenmColumnType entityNameKind,
                                            std::initializer_list<stPairColumnTitle> titles) const
{
    using namespace Quenta::Services;
    datapack.Clear(true);
    for (const wchar_t* id : m_ids)
        DefineColumn(datapack, id, enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumn(datapack, m_entityName, enmColumnDataTypeString, entityNameKind);
    DefineColumn(datapack, L"inverseFieldId", enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumn(datapack, L"inverseFieldName", enmColumnDataTypeString, enmColumnTypeVisible);
    DefineColumn(datapack, L"ownerFieldName", enmColumnDataTypeString, enmColumnTypeVisible);
    SetTitles(datapack, titles);
}

void CRelationFieldPairs::DefineNewPairColumns(Quenta::Services::CDatapack& datapack,
                                               bool bInverseFieldEditable,
                                               std::initializer_list<stPairColumnTitle> titles,
                                               std::int32_t receiverId) const
{
    using namespace Quenta::Services;
    datapack.Clear(true);
    DefineColumn(datapack, L"deleted", enmColumnDataTypeNumber, enmColumnTypeHidden);
    for (const wchar_t* id : m_ids)
        DefineColumn(datapack, id, enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumn(datapack, m_entityName, enmColumnDataTypeString, enmColumnTypeHidden);
    DefineColumn(datapack, L"ownerFieldName", enmColumnDataTypeString, enmColumnTypeNormal);
    DefineColumn(datapack, L"inverseFieldId", enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumn(datapack, L"inverseFieldName", enmColumnDataTypeString,
                 bInverseFieldEditable ? enmColumnTypeNormal : enmColumnTypeVisible);
    for (const wchar_t* mark : m_marks)
        DefineColumn(datapack, mark, enmColumnDataTypeString, enmColumnTypeHidden);
    // The entity that receives the fields, for names proposed later row by row.
    DefineColumn(datapack, m_receiver, enmColumnDataTypeNumber, enmColumnTypeHidden);
    SetTitles(datapack, titles);
    datapack.GetRootRow()->SetValue(WString(m_receiver), IdText(receiverId));
}

void CRelationFieldPairs::SetTitles(Quenta::Services::CDatapack& datapack,
                                    std::initializer_list<stPairColumnTitle> titles) const
{
    for (const stPairColumnTitle& title : titles) {
        datapack.SetColumnProperties(WString(title.column), Tr(m_context, title.caption),
                                     Tr(m_context, title.note), 2, title.bLast);
    }
}

Quenta::Orm::CQueryBuilder CRelationFieldPairs::KeyFieldsQuery(
    Quenta::Orm::IOrmEntityManager& manager, std::int32_t entityId,
    const std::function<void(Quenta::Orm::CQueryBuilder&)>& more) const
{
    typedef OrmModel::ProjectModel PM;
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.Select<PM::Entity::Id>(WString(L"e"), WString(m_ids.back()));
    builder.Select<PM::Entity::Name>(WString(L"e"), WString(m_entityName));
    builder.Select<PM::Field::Id>(WString(L"f"), WString(L"inverseFieldId"));
    builder.Select<PM::Field::Name>(WString(L"f"), WString(L"inverseFieldName"));
    builder.From<PM::Entity>(WString(L"e"));
    builder.Join<PM::Entity::Associations::Fields>(WString(L"f"), WString(L"e"));
    if (more)
        more(builder);
    WhereEqual<PM::Entity::Id>(builder, L"e", Quenta::CVariantValue(entityId));
    WhereEqual<PM::Field::PrimaryKey>(builder, L"f", Quenta::CVariantValue(1));
    return builder;
}

boost::shared_ptr<Quenta::Services::CDatapackRow>
CRelationFieldPairs::AddEmptyRow(Quenta::Orm::IOrmEntityManager& manager,
                                 Quenta::Services::CDatapack& datapack, std::int32_t entityId) const
{
    const OrmModel::TSingle<OrmModel::CEntity> entity = RequireOwnerEntity(manager, entityId);
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
    row->SetValue(WString(m_ids.back()), IdText(entityId), false);
    row->SetValue(WString(m_entityName), entity->GetName(), false);
    return row;
}

void CRelationFieldPairs::AppendPairs(Quenta::Orm::CQueryBuilder& builder,
                                      std::initializer_list<stColumnSource> ids,
                                      const wchar_t* referenced, const wchar_t* owner,
                                      const wchar_t* entity,
                                      Quenta::Services::CDatapack& datapack) const
{
    typedef OrmModel::ProjectModel PM;
    std::size_t index = 0;
    for (const stColumnSource& id : ids)
        SelectColumns(builder, {{m_ids[index++], id}});
    SelectColumns(builder, {{L"inverseFieldId", From<PM::Field::Id>(referenced)},
                            {L"inverseFieldName", From<PM::Field::Name>(referenced)},
                            {L"ownerFieldName", From<PM::Field::Name>(owner)},
                            {m_ids.back(), From<PM::Entity::Id>(entity)},
                            {m_entityName, From<PM::Entity::Name>(entity)}});
    CopyQueryResult(builder, datapack);
}

std::int32_t CRelationFieldPairs::Receiver(Quenta::Services::CDatapack& datapack) const
{
    boost::shared_ptr<Quenta::Services::CDatapackRow> root = datapack.GetRootRow();
    if (!root->HasValue(WString(m_receiver)))
        return kNoId;
    return CurrentId(*root, m_receiver);
}

std::int32_t CRelationFieldPairs::Receiver(Quenta::Services::CDatapackRow& row) const
{
    Quenta::Services::CDatapack* pDatapack = row.GetDatapack();
    return pDatapack == nullptr ? kNoId : Receiver(*pDatapack);
}

void CRelationFieldPairs::ProposeName(CModelObjectTemplateService& templates,
                                      Quenta::Services::CDatapackRow& row) const
{
    WString entity = Current(row, m_entityName);
    if (m_postfix != nullptr) {
        entity = WString(
            (std::wstring(TextOrEmpty(entity)) + TextOrEmpty(Current(row, m_postfix))).c_str());
    }
    ProposeOwnerFieldName(templates, row, entity, m_selector);
}

Quenta::Orm::COrmObjectSingleContainer CRelationFieldPairs::ObjectOf(const TEntity& entity)
{
    return Quenta::Orm::COrmObjectSingleContainer(entity);
}

void CRelationFieldPairs::ProposeName(Quenta::Orm::IOrmEntityManager& manager,
                                      const TEntity& receiving,
                                      Quenta::Services::CDatapackRow& row) const
{
    CModelObjectTemplateService templates(ObjectOf(receiving), manager);
    ProposeName(templates, row);
}

void CRelationFieldPairs::ProposeNames(Quenta::Orm::IOrmEntityManager& manager,
                                       const TEntity& receiving,
                                       Quenta::Services::CDatapack& datapack) const
{
    if (datapack.GetRowsCount() == 0)
        return;
    CModelObjectTemplateService templates(ObjectOf(receiving), manager);
    ForEachRow(datapack, [&](Quenta::Services::CDatapackRow& row) { ProposeName(templates, row); });
}

int CRelationFieldPairs::ValidateNames(
    Quenta::Services::CDatapack& datapack, Quenta::Services::CValidatorResultHolder& result,
    bool bNullMarkIsNone, const std::function<void(Quenta::Services::CDatapackRow&)>& check) const
{
    auto missing = [&](Quenta::Services::CDatapackRow& row, const wchar_t* column) {
        if (!row.HasValue(WString(column)))
            return true;
        const WString name = Current(row, column);
        return name.IsNullOrEmpty() || (bNullMarkIsNone && name == L"(NULL)");
    };
    int count = 0;
    ForEachKeptRow(datapack, [&](Quenta::Services::CDatapackRow& row) {
        ++count;
        if (missing(row, L"ownerFieldName"))
            AddError(result, L"name", Tr(m_context, L"Please enter owner field name"));
        if (missing(row, L"inverseFieldName"))
            AddError(result, L"name", Tr(m_context, L"Please enter inverse field name"));
        if (check)
            check(row);
    });
    return count;
}

void CRelationFieldPairs::ForEachRow(
    Quenta::Services::CDatapack& datapack,
    const std::function<void(Quenta::Services::CDatapackRow&)>& each, bool bSkipDropped)
{
    boost::shared_ptr<Quenta::Services::CDatapackRowIterator> rows = datapack.GetRowIterator(false);
    while (rows->HasNext()) {
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = rows->Next();
        if (!bSkipDropped || !IsDropped(*row))
            each(*row);
    }
}

void CRelationFieldPairs::ForEachKeptRow(
    Quenta::Services::CDatapack& datapack,
    const std::function<void(Quenta::Services::CDatapackRow&)>& each)
{
    ForEachRow(datapack, each, true);
}

CRelationFieldPairs::TField
CRelationFieldPairs::MakeField(Quenta::Orm::IOrmEntityManager& manager,
                               CModelObjectTemplateService& templates, const WString& name,
                               const TField& like,
                               const std::function<void(OrmModel::CField&)>& set) const
{
    return CreateFieldLike(manager, templates, m_selector, name, like, set);
}

} // namespace ModelServiceTools
} // namespace Services
