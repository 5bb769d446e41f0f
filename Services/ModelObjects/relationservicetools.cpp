#include <Services/ModelObjects/relationservicetools.h>

#include <Services/ModelObjects/provisionalobjects.h>

#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/projectModel/repositoryproject.h>
#include <OrmModel/schema/entitytags.h>

#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrowiterator.h>
#include <qnCore/qnServices/datapacks/helpers/datapackdataconvertors.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace Services
{
namespace ModelServiceTools
{

void AddRowOfCells(Quenta::Services::CDatapack& datapack,
                   std::initializer_list<std::pair<const wchar_t*, WString>> cells)
{
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
    for (const auto& cell : cells)
        SetCell(*row, cell.first, cell.second);
}

void EmptyDatapack(Quenta::Services::CDatapack& datapack, const TDatapackColumns& columns)
{
    if (!datapack.HasColumns())
        DefineColumns(datapack, columns);
    datapack.Clear(true);
}

void DefineIdAndName(Quenta::Services::CDatapack& datapack,
                     Quenta::Services::TenmColumnDataType idType, bool bAddEmptyRow)
{
    using namespace Quenta::Services;
    datapack.Clear(true);
    DefineColumn(datapack, L"id", idType, enmColumnTypeHidden);
    DefineColumn(datapack, L"name", enmColumnDataTypeString, enmColumnTypeVisible);
    if (bAddEmptyRow)
        datapack.AddRow();
}

void FillChoiceDatapack(Quenta::Services::CDatapack& datapack, const TDatapackColumns& columns,
                        std::int32_t madeId, const std::function<void(std::int32_t)>& generate,
                        std::initializer_list<std::pair<const wchar_t*, WString>> cells,
                        const wchar_t* flagColumn, bool bFlag)
{
    EmptyDatapack(datapack, columns);
    if (madeId == kNoId)
        AddRowOfCells(datapack, cells);
    else
        generate(madeId);
    SetCell(*datapack.GetRow(0), flagColumn, WString(bFlag ? L"true" : L"false"));
}

void AppendResult(const Quenta::Database::CDataResult& result,
                  Quenta::Services::CDatapack& datapack)
{
    Quenta::Services::CDatapackDataConvertors::ConvertQuentaContainerToDatapack(
        *result.GetDataHeader(), result.GetDataRowsIterator(), datapack);
}

boost::shared_ptr<Quenta::Database::CDataResult> AllRows(Quenta::Orm::CQueryBuilder& builder)
{
    return builder.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit);
}

void CopyQueryResult(Quenta::Orm::CQueryBuilder& builder, Quenta::Services::CDatapack& datapack)
{
    AppendResult(*AllRows(builder), datapack);
}

OrmModel::TSingle<OrmModel::CEntity> FindEntity(Quenta::Orm::IOrmEntityManager& manager,
                                                std::int32_t id)
{
    return FindById<OrmModel::CEntityRepository>(manager, id);
}

OrmModel::TSingle<OrmModel::CEntity>
FindEntityByName(Quenta::Orm::IOrmEntityManager& manager, const WString& name,
                 const OrmModel::TSingle<OrmModel::CProject>& project)
{
    return OrmModel::FetchRepository<OrmModel::CEntityRepository>(manager).GetByNameAndProject(
        name, project);
}

OrmModel::TSingle<OrmModel::CEntity> FindEntityByName(Quenta::Orm::IOrmEntityManager& manager,
                                                      const WString& name, std::int32_t projectId)
{
    return FindEntityByName(manager, name,
                            FindById<OrmModel::CProjectRepository>(manager, projectId));
}

OrmModel::TSingle<OrmModel::CEntity> RequireOwnerEntity(Quenta::Orm::IOrmEntityManager& manager,
                                                        std::int32_t id)
{
    OrmModel::TSingle<OrmModel::CEntity> entity = FindEntity(manager, id);
    ThrowIf(entity.IsEmpty(), L"Error, can't get owner entity [%d]", id);
    return entity;
}

WString NameOf(const OrmModel::TSingle<OrmModel::CEntity>& entity)
{
    return entity.IsEmpty() ? NullText() : entity->GetName();
}

const wchar_t* TextOrNullMark(const WString& text)
{
    return text.IsNull() ? L"(NULL)" : text.c_str();
}

bool FillProjectEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                 Quenta::Services::CDatapack& datapack, std::int32_t projectId,
                                 bool bAddEmptyRow)
{
    typedef OrmModel::ProjectModel::Entity E;
    DefineIdAndName(datapack, Quenta::Services::enmColumnDataTypeNumber, bAddEmptyRow);
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.From<E>(WString(L"e"));
    WhereEqual<E::OwnerProjectId>(builder, L"e", Quenta::CVariantValue(projectId));
    builder.OrderBy<E::Name>(WString(L"e"), 1, Quenta::Orm::DataTypes::enmDataTypeNone);
    builder.Select<E::Id>(WString(L"e"), WString(L"id"));
    builder.Select<E::Name>(WString(L"e"), WString(L"name"));
    CopyQueryResult(builder, datapack);
    return true;
}

bool IsProvisional(Quenta::Orm::IOrmEntityManager& manager, const char* kind, const WString& uuid)
{
    return !uuid.IsNullOrEmpty() &&
           CProvisionalObjects::Instance().IsRegistered(manager, kind, uuid);
}

void RegisterProposal(Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                      const WString& uuid)
{
    CProvisionalObjects::Instance().Register(manager, kind, uuid);
}

void UnregisterProposal(Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                        const WString& uuid)
{
    CProvisionalObjects::Instance().Unregister(manager, kind, uuid);
}

void DiscardProposal(Quenta::Orm::IOrmEntityManager& manager, const char* kind,
                     Quenta::Orm::IOrmObject* pObject, const WString& uuid, const wchar_t* label,
                     std::int32_t id, const std::function<void()>& alsoRemove)
{
    ThrowIf(!IsProvisional(manager, kind, uuid),
            L"%ls [%d] is no proposal of this editor and is not removed", label, id);
    UnregisterProposal(manager, kind, uuid);
    if (alsoRemove)
        alsoRemove();
    manager.Remove(pObject);
    manager.Flush();
}

bool IsDropped(Quenta::Services::CDatapackRow& row)
{
    return row.HasValue(WString(L"deleted")) && ReadBool(Current(row, L"deleted"));
}

void MarkDropped(Quenta::Services::CDatapackRow& row)
{
    row.SetValue(WString(L"deleted"), WString(L"true"), false);
}

std::set<std::wstring> OtherProposals(Quenta::Services::CDatapackRow& row)
{
    std::set<std::wstring> names;
    Quenta::Services::CDatapack* pDatapack = row.GetDatapack();
    if (pDatapack == nullptr)
        return names;
    boost::shared_ptr<Quenta::Services::CDatapackRowIterator> rows =
        pDatapack->GetRowIterator(false);
    while (rows->HasNext()) {
        boost::shared_ptr<Quenta::Services::CDatapackRow> other = rows->Next();
        if (other.get() == &row || !other->HasValue(WString(L"ownerFieldName")) ||
            IsDropped(*other))
            continue;
        const WString name = Current(*other, L"ownerFieldName");
        if (!name.IsNullOrEmpty())
            names.insert(std::wstring(name.c_str()));
    }
    return names;
}

void ProposeOwnerFieldName(CModelObjectTemplateService& templates,
                           Quenta::Services::CDatapackRow& row, const WString& inverseEntity,
                           const wchar_t* selector)
{
    const WString inverseField = Current(row, L"inverseFieldName");
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"entity-inverse")] = inverseEntity;
    marks[WString(L"field-inverse")] = inverseField;
    marks[WString(L"inverseEntityName")] = inverseEntity;
    marks[WString(L"inverseFieldName")] = inverseField;
    templates.SetTemplateParams(&marks);
    const WString name = templates.GenerateNewFieldName(WString(selector), OtherProposals(row));
    templates.SetTemplateParams(nullptr);
    row.SetValue(WString(L"ownerFieldName"), name);
}

OrmModel::TSingle<OrmModel::CField> RequireReferencedField(Quenta::Orm::IOrmEntityManager& manager,
                                                           Quenta::Services::CDatapackRow& row)
{
    const WString fieldIdText = Current(row, L"inverseFieldId");
    OrmModel::TSingle<OrmModel::CField> referenced =
        FindById<OrmModel::CFieldRepository>(manager, ReadId(fieldIdText));
    ThrowIf(referenced.IsEmpty(), L"Can't find referenced field with ID = [%ls]",
            TextOrNullMark(fieldIdText));
    return referenced;
}

OrmModel::TSingle<OrmModel::CField> FieldByTemplate(CModelObjectTemplateService& templates,
                                                    const wchar_t* selector, const WString& name)
{
    OrmModel::TSingle<OrmModel::CField> field;
    field.Attach(templates
                     .CreateObjectByTemplateForceName(WString(L"field"), WString(L"create"),
                                                      WString(selector), name)
                     .Get());
    return field;
}

OrmModel::TSingle<OrmModel::CField>
CreateFieldLike(Quenta::Orm::IOrmEntityManager& manager, CModelObjectTemplateService& templates,
                const wchar_t* selector, const WString& name,
                const OrmModel::TSingle<OrmModel::CField>& like,
                const std::function<void(OrmModel::CField&)>& set)
{
    OrmModel::TSingle<OrmModel::CField> created = FieldByTemplate(templates, selector, name);
    ThrowIf(created.IsEmpty(), L"The field template made no field for [%ls]", TextOrNullMark(name));
    if (set)
        set(*created);
    created->SetType(like->GetType());
    created->SetSize(like->GetSize());
    manager.Attach(created.Get());
    return created;
}

CModelObjectTemplateService::TParams
Marks(std::initializer_list<std::pair<const wchar_t*, WString>> marks)
{
    CModelObjectTemplateService::TParams params;
    for (const auto& mark : marks)
        params[WString(mark.first)] = mark.second;
    return params;
}

WString RootAttribute(Quenta::CXmlManipulator& document, const WString& name)
{
    boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
    if (!root || name.IsNullOrEmpty() || !root->HasAttribute(name.c_str()))
        return WString(L"");
    const WString value = root->GetAttribute(name.c_str());
    return value.IsNull() ? WString(L"") : value;
}

void LoadTemplate(Quenta::CXmlManipulator& document, CModelObjectTemplateService& templates,
                  const wchar_t* element, const wchar_t* useCase)
{
    document.LoadFromString(
        templates.GetTemplateXml(WString(element), WString(useCase), WString(L"none"), true));
}

Quenta::Orm::COrmObjectSingleContainer
CreateFromDocument(Quenta::CXmlManipulator& document, Quenta::Orm::IOrmEntityManager& manager,
                   const Quenta::Orm::COrmObjectSingleContainer& parent)
{
    CModelObjectTemplateService templates(parent, manager);
    return templates.CreateObjectFromXmlElement(document.GetRootElement());
}

Quenta::Orm::COrmObjectSingleContainer
ReadByUpdateTemplate(Quenta::Orm::IOrmEntityManager& manager,
                     const Quenta::Orm::COrmObjectSingleContainer& parent, const wchar_t* element,
                     const CModelObjectTemplateService::TParams& marks,
                     const Quenta::Orm::COrmObjectSingleContainer& object)
{
    CModelObjectTemplateService templates(parent, manager);
    templates.SetTemplateParams(&marks);
    const Quenta::Orm::COrmObjectSingleContainer read = templates.UpdateObjectByTemplate(
        WString(element), WString(L"update"), WString(L"none"), object);
    templates.SetTemplateParams(nullptr);
    return read;
}

void RequireSameObject(const Quenta::Orm::IOrmObject* read, const Quenta::Orm::IOrmObject* object)
{
    ThrowIf(read != nullptr && read != object,
            L"Invalid template function loader. Integrity error...");
}

} // namespace ModelServiceTools
} // namespace Services
