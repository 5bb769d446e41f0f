/*
 * Carries an index between the model's repositories and the datapacks an editor works on. The
 * Generate methods load rows, the validation reads the current cells of a row, and the commit
 * methods write the cells to model objects and flush the entity manager. Core attribute requests
 * take the same road: the index is rendered into a scratch datapack, the requested change is
 * applied to its row, and that row goes through the ordinary validation or commit. Links between
 * an index and its fields have their own generate and commit pair, in which the link id of a row
 * tells what is stored and the flag tells what is wanted. The class adds no fields, so whatever
 * lasts between calls sits in the manager or in the caller's datapack.
 */
#include <Services/ModelObjects/servicemodelindex.h>

#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/index.h>
#include <OrmModel/projectModel/indexfield.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/projectModel/repositoryindex.h>
#include <OrmModel/projectModel/repositoryindexfield.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/indexfieldtags.h>
#include <OrmModel/schema/indextags.h>

#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrowiterator.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnServices/datapacks/helpers/datapackdataconvertors.h>

#include <vector>

namespace Services
{

using namespace ModelServiceTools;

namespace
{

// Context handed to Tr with the texts meant for the user, and to the core attribute helpers.
// Exception messages do not go through it.
const char kContext[] = "Services::CIndexModelService";

typedef CIndexModelService::TIndex TIndex;
typedef OrmModel::TSingle<OrmModel::CEntity> TEntity;
typedef OrmModel::TSingle<OrmModel::CField> TField;
typedef OrmModel::TSingle<OrmModel::CIndexField> TIndexField;
typedef OrmModel::ProjectModel PM;

// The attributes that may be edited one at a time. The names equal columns of InitIndexDatapack,
// because a change is applied to a row with those columns. "unique" is such a column but is not
// listed, so a request naming it ends in UnknownAttributeResult on validation and at
// RequireCoreAttribute on commit.
const TCoreAttributes& CoreAttributes()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const TCoreAttributes attributes = {
        {L"name", L"string", nullptr, L"Index name."},
        {L"description", L"string", nullptr,
         L"Index description. It is not exported to the schema definition files."},
    };
    return attributes;
}

// Gives an empty container for an unknown id. Callers test IsEmpty before using the result, or go
// through RequireIndex.
TIndex FindIndex(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    return OrmModel::FetchRepository<OrmModel::CIndexRepository>(manager).GetById(id);
}

// For callers that cannot go on without the index: the result is never empty, since an unknown id
// throws with the id in the message.
TIndex RequireIndex(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    TIndex index = FindIndex(manager, id);
    if (index.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find Index with ID = %d", id));
    }
    return index;
}

void Define(Quenta::Services::CDatapack& datapack, const wchar_t* name,
            Quenta::Services::TenmColumnDataType type, Quenta::Services::TenmColumnType kind)
{
    datapack.DefineColumn(WString(name), type, kind, true, true);
}

// The header travels with the rows, so the aliases given to Select and SelectExpression have to
// equal the column names that were given to Define.
void CopyResult(const boost::shared_ptr<Quenta::Database::CDataResult>& rows,
                Quenta::Services::CDatapack& datapack)
{
    Quenta::Services::CDatapackDataConvertors::ConvertQuentaContainerToDatapack(
        *rows->GetDataHeader(), rows->GetDataRowsIterator(), datapack);
}

} // namespace

// These names are the contract between GenerateIndexDatapack, which fills the cells, and the
// validation and commit, which read them by name. Renaming one means changing it in those methods
// too, and in CoreAttributes where it is listed.
bool CIndexModelService::InitIndexDatapack(Quenta::Services::CDatapack& datapack)
{
    using namespace Quenta::Services;
    Define(datapack, L"id", enmColumnDataTypeNumber, enmColumnTypeHidden);
    Define(datapack, L"entityId", enmColumnDataTypeNumber, enmColumnTypeHidden);
    Define(datapack, L"name", enmColumnDataTypeString, enmColumnTypeNormal);
    Define(datapack, L"description", enmColumnDataTypeString, enmColumnTypeNormal);
    Define(datapack, L"unique", enmColumnDataTypeBool, enmColumnTypeNormal);
    return true;
}

// Leaves exactly one row, or throws for an unknown id. The datapack is cleared before the lookup,
// so after a throw the earlier rows are gone as well.
bool CIndexModelService::GenerateIndexDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                               Quenta::Services::CDatapack& datapack,
                                               std::int32_t indexId, bool bFillDefaults)
{
    datapack.Clear(true);
    TIndex index = RequireIndex(manager, indexId);
    // The default is set on the index object itself, not just in the cell, so the name cell below
    // reads it the same way as a stored name. Callers that need the real, possibly empty name pass
    // false.
    if (bFillDefaults && index->GetName().IsNullOrEmpty())
        index->SetName(Tr(kContext, L"Unnamed Index"));
    // An index may have no entity; its entityId cell then holds the text for kNoId instead of an
    // id.
    const TEntity entity = index->GetEntity(false);
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
    SetCell(*row, L"id", IdText(indexId));
    SetCell(*row, L"entityId", IdText(entity.IsEmpty() ? kNoId : entity->GetId()));
    SetCell(*row, L"name", index->GetName());
    SetCell(*row, L"description", index->GetDescription());
    SetCell(*row, L"unique", String::ConvertBoolToString(index->GetUnique()));
    return true;
}

Quenta::Services::CValidatorResultHolder
CIndexModelService::ValidateIndexDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                             Quenta::Services::CDatapackRow& row)
{
    Quenta::Services::CValidatorResultHolder result;
    // The id decides the mode: kNoId means a row without a stored index, which is judged by the
    // entity named in the row.
    const std::int32_t id = CurrentId(row, L"id");
    std::int32_t entityId = CurrentId(row, L"entityId");
    WString name = Current(row, L"name");
    if (name.IsNullOrEmpty())
        AddError(result, L"name", Tr(kContext, L"Please enter Index name"));
    // A stored index is checked in its own entity, whatever the row says.
    if (id != kNoId) {
        // For example, if index 7 is stored in entity 3 and its row says entity 5, the name is
        // compared within entity 3. If no index has that id, the entity from the row stays in use.
        const TIndex index = FindIndex(manager, id);
        if (!index.IsEmpty() && !index->GetEntity(false).IsEmpty())
            entityId = index->GetEntity(false)->GetId();
    }
    // Uniqueness needs some anchor, so the check is skipped when neither an index nor an entity is
    // known. The id goes along with the name so that the index under edit can be told from others
    // that bear the same name.
    if ((id != kNoId || entityId != kNoId) &&
        !OrmModel::FetchRepository<OrmModel::CIndexRepository>(manager).IsNameUniqueInEntity(
            entityId, id, name)) {
        AddError(result, L"name",
                 FormatText(Tr(kContext, L"Entity already contains Index with name [%ts]."),
                            {name}));
    }
    return result;
}

// Updates a stored index and returns its id; it never creates one. The row's entityId cell is not
// read, so a commit cannot move an index to another entity. The name is written as it stands,
// which makes ValidateIndexDatapackRow the place where a bad name is caught.
std::int32_t CIndexModelService::CommitIndexDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                        Quenta::Services::CDatapackRow& row)
{
    // The raw text is kept beside the parsed id so that the message below can show what the row
    // really held, with "(NULL)" standing in for a null text.
    const WString idText = Current(row, L"id");
    TIndex index = FindIndex(manager, ReadId(idText));
    if (index.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Index is NULL. Invalid Index ID = [%ls]",
                     idText.IsNull() ? L"(NULL)" : idText.c_str()));
    }
    index->SetName(Current(row, L"name"));
    index->SetDescription(Current(row, L"description"));
    index->SetUnique(ReadBool(Current(row, L"unique")));
    manager.Attach(index.Get());
    manager.Flush();
    return index->GetId();
}

// Builds the index from the "create" template of "index" with the entity as its context. An
// unknown entity throws before any template is touched. There is no flush here, so storing the
// result is left to the caller.
CIndexModelService::TIndex
CIndexModelService::CreateNewIndexByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                             std::int32_t entityId)
{
    const TEntity entity =
        OrmModel::FetchRepository<OrmModel::CEntityRepository>(manager).GetById(entityId);
    if (entity.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't create index without correct entity object"));
    }
    // The service receives the address of this map, so the map has to outlive it. Declared first,
    // it is destroyed last.
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"entity")] = entity->GetName();
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(entity), manager);
    templates.SetTemplateParams(&marks);
    TIndex index;
    // The template service returns an untyped container; attaching its object to a TIndex gives
    // the caller the typed one.
    index.Attach(templates
                     .CreateObjectByTemplate(WString(L"index"), WString(L"create"),
                                             WString(L"none"), Tr(kContext, L"Unnamed Index"))
                     .Get());
    return index;
}

// Runs the "update" template on an existing index. The template sees the entity's name and the
// index's name as marks, and the entity's mark is a null text when the index has no entity.
void CIndexModelService::UpdateIndexByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                               TIndex index)
{
    const TEntity entity = index->GetEntity(false);
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"entity")] = entity.IsEmpty() ? NullText() : entity->GetName();
    marks[WString(L"index")] = index->GetName();
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(entity), manager);
    templates.SetTemplateParams(&marks);
    const Quenta::Orm::COrmObjectSingleContainer updated =
        templates.UpdateObjectByTemplate(WString(L"index"), WString(L"update"), WString(L"none"),
                                         Quenta::Orm::COrmObjectSingleContainer(index));
    // An empty result is accepted. A result that wraps some other object is not, because the
    // caller goes on using the index it passed in and would miss the update.
    if (!updated.IsEmpty() && updated.Get() != index.Get()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid template function loader. Integrity error..."));
    }
}

Quenta::Services::CDataCommandResultHolder
CIndexModelService::GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                                std::int32_t indexId)
{
    // Loads the index for its name, so asking about an unknown id throws instead of showing a
    // question with an empty name.
    const TIndex index = RequireIndex(manager, indexId);
    return Confirmation(
        WString(L"Index Remove"),
        FormatText(Tr(kContext, L"Do you want to remove index [%ts] from your model?"),
                   {index->GetName()}));
}

// Asks nothing itself; the question comes from GetRemoveConfirmationParams. An unknown id throws,
// so the result is true whenever the method returns.
bool CIndexModelService::RemoveIndex(Quenta::Orm::IOrmEntityManager& manager, std::int32_t indexId)
{
    TIndex index = RequireIndex(manager, indexId);
    manager.Remove(index.Get());
    manager.Flush();
    return true;
}

// A list for display: the text columns are visible or hidden, none of the normal type that
// InitIndexDatapack uses. Defines its own columns, so no separate initialisation is needed.
bool CIndexModelService::GenerateEntityIndexesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                       Quenta::Services::CDatapack& datapack,
                                                       std::int32_t entityId)
{
    using namespace Quenta::Services;
    typedef PM::Index I;
    Define(datapack, L"id", enmColumnDataTypeNumber, enmColumnTypeHidden);
    Define(datapack, L"name", enmColumnDataTypeString, enmColumnTypeVisible);
    Define(datapack, L"type", enmColumnDataTypeString, enmColumnTypeVisible);
    Define(datapack, L"description", enmColumnDataTypeString, enmColumnTypeHidden);
    datapack.SetColumnProperties(WString(L"name"), Tr(kContext, L"Index Name"),
                                 Tr(kContext, L"Name of the index."), 90, false);
    datapack.SetColumnProperties(
        WString(L"type"), Tr(kContext, L"Index Type"),
        Tr(kContext, L"Describes if the values used in the index must be unique."), 30, true);
    datapack.Clear(true);
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.From<I>(WString(L"ix"));
    builder.Select<I::Id>(WString(L"ix"), WString(L"id"));
    builder.Select<I::Name>(WString(L"ix"), WString(L"name"));
    builder.Select<I::Description>(WString(L"ix"), WString(L"description"));
    // Brackets are needed because UNIQUE is an SQL keyword. A stored 1 reads 'Unique'; 0 and NULL
    // both fall to ELSE and read 'Non-unique'.
    builder.SelectExpression(WString(L"CASE WHEN ix.[unique] = 1 THEN 'Unique' ELSE 'Non-unique' END"),
                             WString(L"type"));
    builder.GetWhereGroup().AddFieldCondition(Quenta::Orm::StaticTypeOf<I::EntityId>(),
                                              WString(L"ix"), Quenta::CVariantValue(entityId),
                                              Quenta::Orm::Operators::enmOperatorEqual, 0);
    CopyResult(builder.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit), datapack);
    return true;
}

// Column names here must match the aliases selected in GenerateIndexFieldsDatapack, and "id",
// "fieldId" and "indexed" are read back by CommitIndexFieldsDatapack. In read-only mode "indexed"
// gets the same column type as the plain field name.
bool CIndexModelService::InitializeIndexFieldsDatapack(Quenta::Services::CDatapack& datapack,
                                                       bool bReadOnly)
{
    using namespace Quenta::Services;
    Define(datapack, L"id", enmColumnDataTypeNumber, enmColumnTypeHidden);
    Define(datapack, L"fieldName", enmColumnDataTypeString, enmColumnTypeVisible);
    Define(datapack, L"fieldId", enmColumnDataTypeNumber, enmColumnTypeHidden);
    Define(datapack, L"indexed", enmColumnDataTypeBool,
           bReadOnly ? enmColumnTypeVisible : enmColumnTypeNormal);
    datapack.SetColumnProperties(WString(L"fieldName"), Tr(kContext, L"Field Name"),
                                 Tr(kContext, L"List of fields available to be indexed."), 6, false);
    datapack.SetColumnProperties(WString(L"indexed"), Tr(kContext, L"Indexed"),
                                 Tr(kContext, L"Checked fields are indexed."), 2, true);
    return true;
}

bool CIndexModelService::GenerateIndexFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                     Quenta::Services::CDatapack& datapack,
                                                     std::int32_t indexId)
{
    typedef PM::Index I;
    // Walks from the index to its entity and on to that entity's fields, so the rows offer the
    // fields that could be indexed and not just those that are.
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.From<I>(WString(L"ix"));
    builder.Join<I::Associations::Entity>(WString(L"e"), WString(L"ix"));
    builder.Join<PM::Entity::Associations::Fields>(WString(L"f"), WString(L"e"));
    // The link is joined on both sides, the field and this index. Joined on the field alone, a
    // link belonging to another index of the entity would show its field as indexed here.
    builder.JoinEntity<PM::Field::Associations::IndexFields, I::Associations::IndexFields>(
        WString(L"ixf"), WString(L"f"), WString(L"ix"));
    builder.Select<PM::IndexField::Id>(WString(L"ixf"), WString(L"id"));
    builder.Select<PM::Field::Id>(WString(L"f"), WString(L"fieldId"));
    builder.Select<PM::Field::Name>(WString(L"f"), WString(L"fieldName"));
    // A field without a link has a NULL ixf.id, giving an empty "id" cell and "indexed" 0. A field
    // linked by record 12 gives id 12 and "indexed" 1.
    builder.SelectExpression(WString(L"CASE WHEN ixf.id IS NULL THEN 0 ELSE 1 END"),
                             WString(L"indexed"));
    builder.GetWhereGroup().AddFieldCondition(Quenta::Orm::StaticTypeOf<I::Id>(), WString(L"ix"),
                                              Quenta::CVariantValue(indexId),
                                              Quenta::Orm::Operators::enmOperatorEqual, 0);
    boost::shared_ptr<Quenta::Database::CDataResult> rows =
        builder.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit);
    datapack.Clear(true);
    CopyResult(rows, datapack);
    return true;
}

// Compares what each row wants ("indexed") with what is stored ("id"). No id and 1 makes a link;
// id 12 and 0 removes link 12; no id and 0, or id 12 and 1, need no work.
bool CIndexModelService::CommitIndexFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                   Quenta::Services::CDatapack& datapack,
                                                   std::int32_t indexId)
{
    TIndex index = FindIndex(manager, indexId);
    if (index.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Index is NULL. Invalid Index ID = [%d]", indexId));
    }
    OrmModel::CFieldRepository& fields = OrmModel::FetchRepository<OrmModel::CFieldRepository>(manager);
    // Rows are remembered with their links because a new link's id can be read only once it is
    // stored. The cells are therefore corrected after the flush and not inside the loop.
    std::vector<std::pair<boost::shared_ptr<Quenta::Services::CDatapackRow>, TIndexField>> made;
    std::vector<boost::shared_ptr<Quenta::Services::CDatapackRow>> dropped;
    boost::shared_ptr<Quenta::Services::CDatapackRowIterator> rows =
        datapack.GetRowIterator(false);
    while (rows->HasNext()) {
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = rows->Next();
        const std::int32_t fieldId = CurrentId(*row, L"fieldId");
        // Looked up for every row, including those that need no change, so one unknown field id
        // stops the whole commit before the flush.
        const TField field = fields.GetById(fieldId);
        if (field.IsEmpty()) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Field is NULL. Invalid field ID = [%d]", fieldId));
        }
        const bool bIndexed = ReadBool(Current(*row, L"indexed"));
        const std::int32_t linkId = CurrentId(*row, L"id");
        if (bIndexed && linkId == kNoId) {
            TIndexField link;
            link.CreateIfEmpty();
            link->SetIndex(index);
            link->SetField(field);
            manager.Attach(link.Get());
            made.emplace_back(row, link);
        } else if (!bIndexed && linkId != kNoId) {
            // A link id that no longer leads to a record throws. Rows generated earlier can get
            // here if the link was removed in the meantime.
            TIndexField link =
                OrmModel::FetchRepository<OrmModel::CIndexFieldRepository>(manager).GetById(linkId);
            if (link.IsEmpty()) {
                QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                             L"IndexField is NULL. Invalid IndexField ID = [%d]", linkId));
            }
            manager.Remove(link.Get());
            dropped.push_back(row);
        }
    }
    // One flush for all links made and removed. The ids read below depend on it.
    manager.Flush();
    // The rows show the links as stored now, so committing them again changes nothing.
    for (auto& entry : made) {
        SetCell(*entry.first, L"id", IdText(entry.second->GetId()));
        SetCell(*entry.first, L"indexed", WString(L"1"));
    }
    // Without the null id, a second commit of the same rows would look for link records that are
    // already gone and throw.
    for (auto& row : dropped) {
        SetCell(*row, L"id", NullText());
        SetCell(*row, L"indexed", WString(L"0"));
    }
    return true;
}

void CIndexModelService::GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                        Quenta::Services::CDatapack& coreDatapack,
                                                        std::int32_t indexId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    // Passing false keeps the default name out, so an index without a name is shown with its real,
    // empty one.
    GenerateIndexDatapack(manager, *service, indexId, false);
    AppendCoreAttributeRows(*this, *service, coreDatapack, CoreAttributes(), kContext);
}

Quenta::Services::CValidatorResultHolder
CIndexModelService::ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                   Quenta::Services::CDatapack& changeRequest,
                                                   std::int32_t indexId)
{
    // The whole index is loaded, not just the requested attribute, because the row validation
    // looks at id, entity and name together. A change of the description alone is thus still
    // refused if the stored name is empty.
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateIndexDatapack(manager, *service, indexId, false);
    // The name is checked before the change is applied, and an unknown one comes back as a
    // validation result, not as an exception.
    const WString name = RequestedAttribute(changeRequest);
    if (!IsCoreAttribute(CoreAttributes(), name))
        return UnknownAttributeResult(name, kContext);
    return ValidateIndexDatapackRow(manager, *ApplyCoreChange(*this, changeRequest, *service));
}

bool CIndexModelService::CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                      Quenta::Services::CDatapack& changeRequest,
                                                      std::int32_t indexId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateIndexDatapack(manager, *service, indexId, false);
    // Here an unlisted attribute is a hard stop, unlike in the validation, and it comes before the
    // change reaches the row.
    RequireCoreAttribute(CoreAttributes(), RequestedAttribute(changeRequest));
    // The commit returns the index's id and throws on a missing index, so false would come only
    // from an id of 0.
    return CommitIndexDatapackRow(manager, *ApplyCoreChange(*this, changeRequest, *service)) != 0;
}

} // namespace Services
