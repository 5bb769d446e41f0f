/*
 * Loads the fields of an entity into an editable table of rows and writes the edited rows back to
 * the model. One grouped query fills the rows, and the hidden id and deleted cells later tell the
 * commit whether a row is created, updated or removed. Created and updated fields both pass
 * through the "field" templates. The core attribute methods take the same path for a single field:
 * they load its full row, lay the requested change over it and hand it to the same validation or
 * commit. Committing does not validate, so validation has to be called first.
 */
#include <Services/ModelObjects/servicemodelfield.h>

#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>
#include <Services/ModelObjects/projectcfgmodelservice.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/associationfield.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/index.h>
#include <OrmModel/projectModel/indexfield.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/schema/fieldtags.h>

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

#include <set>
#include <vector>

namespace Services
{

using namespace ModelServiceTools;

namespace
{

// Goes into each Tr call here and into UnknownAttributeResult, so captions, help texts and
// messages share one translation context.
const char kContext[] = "Services::CFieldModelService";

// The helpers below are free functions and cannot see the class's own TField, so the alias repeats
// it for them.
typedef CFieldModelService::TField TField;
typedef OrmModel::TSingle<OrmModel::CEntity> TEntity;
typedef OrmModel::ProjectModel PM;

// The list has two uses: it gives the rows that GenerateCoreAttributesDatapack builds, and it is
// the set of names that a change request is checked against. Each name must equal a column of the
// fields datapack, because the values are looked up there. The columns id, deleted, container, fk
// and sortOrder are left out, so they are not offered as core attributes.
const TCoreAttributes& CoreAttributes()
{
    // Built once, on the first call. The help texts are kept untranslated here and go through Tr
    // each time the rows are generated. A nullptr caption is passed on as a null text.
    static const TCoreAttributes attributes = {
        {L"name", L"string", nullptr, L"Field name."},
        {L"description", L"string", nullptr,
         L"Field description. It is not exported to the schema definition files."},
        {L"type", L"enum", nullptr, L"Field data type."},
        {L"size", L"integer", nullptr, L"Maximum field value size."},
        {L"pk", L"bool-nn", L"primary-key", L"Defines primary key."},
        {L"ai", L"bool-nn", L"auto-increment", L"Autoincremmentation settings."},
        {L"nn", L"bool-nn", L"not-null", L"Defines if the field requires not null value."},
        {L"uq", L"bool-nn", L"unique", L"Defines, if the field value is required to be unique."},
        {L"default", L"string", nullptr, L"Default field value."},
        {L"enumValues", L"string", L"enum-values", L"List of enum values."},
    };
    return attributes;
}

// Gives an empty holder for an unknown id, so the caller has to test IsEmpty before using the
// field.
TField FindField(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    return OrmModel::FetchRepository<OrmModel::CFieldRepository>(manager).GetById(id);
}

// For callers that cannot go on without the field: an unknown id throws, so the returned holder is
// never empty.
TField RequireField(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    TField field = FindField(manager, id);
    if (field.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find Field with ID = %d", id));
    }
    return field;
}

// HasValue comes first because a row may have no deleted value at all, as after loading, where the
// query does not select that column. Such a row counts as kept.
bool IsDropped(Quenta::Services::CDatapackRow& row)
{
    return row.HasValue(WString(L"deleted")) && ReadBool(Current(row, L"deleted"));
}

// Turns a missing value into a null text. The commit relies on this: a null id marks a row that
// has not been stored yet.
WString CellOrNull(Quenta::Services::CDatapackRow& row, const wchar_t* column)
{
    return row.HasValue(WString(column)) ? Current(row, column) : NullText();
}

} // namespace

// The two flags change only how columns are shown. The set of columns stays the same, so the
// commit can ask for the same names in each mode.
bool CFieldModelService::InitializeEntityFieldsDatapack(Quenta::Services::CDatapack& datapack,
                                                        bool bContainer, bool bReadOnly)
{
    using namespace Quenta::Services;
    // Read-only mode keeps the columns on view but takes away editing.
    const TenmColumnType editable = bReadOnly ? enmColumnTypeVisible : enmColumnTypeNormal;
    // The container column is hidden unless asked for, and otherwise follows the read-only choice.
    // With bContainer true and bReadOnly true it is visible but not editable.
    const TenmColumnType container = bContainer ? editable : enmColumnTypeHidden;
    struct stColumn {
        const wchar_t* name;
        TenmColumnDataType dataType;
        TenmColumnType kind;
    };
    // The fk column is merely visible even in an editable table, since the query computes it and
    // the commit does not write it. The hidden id, deleted and sortOrder cells travel with the row
    // because the commit reads them.
    const stColumn columns[] = {
        {L"id", enmColumnDataTypeNumber, enmColumnTypeHidden},
        {L"deleted", enmColumnDataTypeNumber, enmColumnTypeHidden},
        {L"name", enmColumnDataTypeString, editable},
        {L"type", enmColumnDataTypeString, editable},
        {L"container", enmColumnDataTypeString, container},
        {L"size", enmColumnDataTypeNumber, editable},
        {L"pk", enmColumnDataTypeBool, editable},
        {L"fk", enmColumnDataTypeBool, enmColumnTypeVisible},
        {L"ai", enmColumnDataTypeBool, editable},
        {L"nn", enmColumnDataTypeBool, editable},
        {L"uq", enmColumnDataTypeBool, editable},
        {L"default", enmColumnDataTypeString, editable},
        {L"description", enmColumnDataTypeString, editable},
        {L"enumValues", enmColumnDataTypeString, editable},
        {L"sortOrder", enmColumnDataTypeNumber, enmColumnTypeHidden},
    };
    for (const stColumn& column : columns)
        datapack.DefineColumn(WString(column.name), column.dataType, column.kind, true, true);
    struct stInfo {
        const wchar_t* name;
        const wchar_t* caption;
        const wchar_t* help;
        int hint;
        bool flag;
    };
    // Captions are needed just for columns that can be shown, so id, deleted and sortOrder have no
    // entry. As an example of the hint conversion, -30 becomes the largest unsigned long minus 29.
    const stInfo infos[] = {
        {L"name", L"Field Name", L"Field name.", 100, false},
        {L"type", L"Type", L"Field data type.", 40, false},
        {L"container", L"Container", L"Container data type.", 40, false},
        {L"size", L"Size", L"Maximum size of the data type.", 40, false},
        {L"pk", L"PK", L"Field is primary key.", -30, false},
        {L"fk", L"FK", L"Field is a foreign key.", -30, false},
        {L"ai", L"AI", L"Automatically incremented field value.", -30, false},
        {L"nn", L"NN", L"Value must be not null.", -30, false},
        {L"uq", L"UQ", L"Field values must be unique.", -30, false},
        {L"default", L"Default",
         L"Field value that will be automatically assigned during the creation.", 40, false},
        {L"description", L"Description", L"Comment. Is not exported to the definition files.",
         100, false},
        {L"enumValues", L"Enum", L"Enumeration type. Values must be separated by comma.", 30,
         true},
    };
    // The hint is stored as the column's number; a negative hint keeps its bits.
    for (const stInfo& info : infos)
        datapack.SetColumnProperties(WString(info.name), Tr(kContext, info.caption),
                                     Tr(kContext, info.help),
                                     static_cast<unsigned long>(static_cast<long>(info.hint)),
                                     info.flag);
    return true;
}

// Selects by entity, by field or by both, and kNoId switches the matching filter off. With kNoId
// for both, the query has no filter and returns the fields of all entities.
bool CFieldModelService::GenerateEntityFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                      Quenta::Services::CDatapack& datapack,
                                                      std::int32_t entityId, bool bContainer,
                                                      std::int32_t fieldId, bool bReadOnly)
{
    typedef PM::Field F;
    // A datapack that already has columns keeps their kinds, so bContainer and bReadOnly take
    // effect only on the first fill.
    if (!datapack.HasColumns())
        InitializeEntityFieldsDatapack(datapack, bContainer, bReadOnly);
    datapack.Clear(true);
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    const WString f(L"f");
    // The aliases here and below spell the datapack's column names. The result goes to the
    // convertor with no other mapping, so an alias and its column must be renamed together.
    builder.Select<F::Id>(f, WString(L"id"));
    builder.Select<F::Name>(f, WString(L"name"));
    builder.Select<F::Type>(f, WString(L"type"));
    builder.Select<F::ContainerType>(f, WString(L"container"));
    builder.Select<F::Size>(f, WString(L"size"));
    builder.Select<F::PrimaryKey>(f, WString(L"pk"));
    builder.Select<F::AutoIncrement>(f, WString(L"ai"));
    builder.Select<F::Required>(f, WString(L"nn"));
    builder.Select<F::Unique>(f, WString(L"uq"));
    builder.Select<F::DefaultValue>(f, WString(L"default"));
    builder.Select<F::Description>(f, WString(L"description"));
    builder.Select<F::EnumValues>(f, WString(L"enumValues"));
    builder.Select<F::SortOrder>(f, WString(L"sortOrder"));
    // Both joins multiply the rows of a field: 2 association fields and 3 many-to-many links give
    // 6 joined rows, so the sum is 6 + 6 = 12 instead of 5. That does no harm because only
    // "greater than 0" is tested, but the sum must not be used as a number of links.
    builder.SelectExpression(
        WString(L"CASE WHEN (count(aff.id) + count(mff.id)) > 0 THEN 'true' else 'false' END"),
        WString(L"fk"));
    builder.From<F>(f);
    builder.Join<F::Associations::AssociationFromField>(WString(L"aff"), f);
    builder.Join<F::Associations::ManyToManyFromField>(WString(L"mff"), f);
    // The counts are aggregates, so grouping by the field id is what brings the joined rows back
    // to one row per field.
    builder.GroupBy<F::Id>(f);
    builder.OrderBy<F::SortOrder>(f, 1, Quenta::Orm::DataTypes::enmDataTypeNone);
    Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    if (entityId != kNoId)
        where.AddFieldCondition(Quenta::Orm::StaticTypeOf<F::EntityId>(), f,
                                Quenta::CVariantValue(entityId),
                                Quenta::Orm::Operators::enmOperatorEqual, 0);
    // FieldRow uses this filter alone to load a single field.
    if (fieldId != kNoId)
        where.AddFieldCondition(Quenta::Orm::StaticTypeOf<F::Id>(), f,
                                Quenta::CVariantValue(fieldId),
                                Quenta::Orm::Operators::enmOperatorEqual, 0);
    boost::shared_ptr<Quenta::Database::CDataResult> rows =
        builder.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit);
    Quenta::Services::CDatapackDataConvertors::ConvertQuentaContainerToDatapack(
        *rows->GetDataHeader(), rows->GetDataRowsIterator(), datapack);
    return true;
}

// A light list of id, entityId and name, in the same sort order as the full table.
bool CFieldModelService::GenerateEntityFieldNamesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                          Quenta::Services::CDatapack& datapack,
                                                          std::int32_t entityId)
{
    using namespace Quenta::Services;
    typedef PM::Field F;
    datapack.Clear(true);
    datapack.DefineColumn(WString(L"id"), enmColumnDataTypeNumber, enmColumnTypeHidden, true, true);
    datapack.DefineColumn(WString(L"entityId"), enmColumnDataTypeNumber, enmColumnTypeHidden,
                          true, true);
    datapack.DefineColumn(WString(L"name"), enmColumnDataTypeString, enmColumnTypeVisible, true,
                          true);
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    const WString f(L"f");
    builder.Select<F::Id>(f, WString(L"id"));
    builder.Select<F::EntityId>(f, WString(L"entityId"));
    builder.Select<F::Name>(f, WString(L"name"));
    builder.From<F>(f);
    // The condition is added for whatever id is passed; unlike in GenerateEntityFieldsDatapack,
    // kNoId does not lift the filter here.
    builder.GetWhereGroup().AddFieldCondition(Quenta::Orm::StaticTypeOf<F::EntityId>(), f,
                                              Quenta::CVariantValue(entityId),
                                              Quenta::Orm::Operators::enmOperatorEqual, 0);
    builder.OrderBy<F::SortOrder>(f, 1, Quenta::Orm::DataTypes::enmDataTypeNone);
    boost::shared_ptr<Quenta::Database::CDataResult> rows =
        builder.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit);
    CDatapackDataConvertors::ConvertQuentaContainerToDatapack(
        *rows->GetDataHeader(), rows->GetDataRowsIterator(), datapack);
    return true;
}

// Changes the row only. The model is touched later, when CommitEntityFieldsDatapack finds the mark
// and removes the field, or skips the row if it was never stored.
bool CFieldModelService::MarkEntityFieldsDatapackRowDeleted(Quenta::Services::CDatapack&,
                                                            Quenta::Services::CDatapackRow& row)
{
    row.SetValue(WString(L"deleted"), WString(L"true"), false);
    return true;
}

// The new field is neither attached to the manager nor flushed here. CommitEntityFieldsDatapackRow
// attaches it after filling it from the row.
CFieldModelService::TField
CFieldModelService::CreateNewFieldByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                             std::int32_t entityId)
{
    const TEntity entity =
        OrmModel::FetchRepository<OrmModel::CEntityRepository>(manager).GetById(entityId);
    // The template needs the entity both as its owner object and for its name, so an unknown
    // entity id throws before the template service is set up.
    if (entity.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't create field without correct entity object"));
    }
    // The template service receives a pointer to this map. It is declared before the service and
    // so outlives it; keep that order.
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"entity")] = entity->GetName();
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(entity), manager);
    templates.SetTemplateParams(&marks);
    TField field;
    // The template service returns a generic container, and its raw pointer is taken over into the
    // typed holder. The temporary container lives until the end of the statement, so the pointer
    // is still valid while Attach runs.
    field.Attach(templates
                     .CreateObjectByTemplate(WString(L"field"), WString(L"create"),
                                             WString(L"none"), Tr(kContext, L"Unnamed Field"))
                     .Get());
    return field;
}

// The field must not be empty, as it is used without a test. The entity may be: its name is then
// passed to the template as a null text.
void CFieldModelService::UpdateFieldByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                               TField field)
{
    const TEntity entity = field->GetEntity(false);
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"field")] = field->GetName();
    marks[WString(L"entity")] = entity.IsEmpty() ? NullText() : entity->GetName();
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(entity), manager);
    templates.SetTemplateParams(&marks);
    const Quenta::Orm::COrmObjectSingleContainer updated =
        templates.UpdateObjectByTemplate(WString(L"field"), WString(L"update"), WString(L"none"),
                                         Quenta::Orm::COrmObjectSingleContainer(field));
    // The template has to change the given object in place. An empty result is accepted, but a
    // different object would leave the caller holding a field that did not get the update, so it
    // throws.
    if (!updated.IsEmpty() && updated.Get() != field.Get()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid template function loader. Integrity error..."));
    }
}

// Builds the question and removes nothing. For a field named price, the untranslated text reads
// "Do you want to remove field [price] from your model?". An unknown id throws.
Quenta::Services::CDataCommandResultHolder
CFieldModelService::GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                                std::int32_t fieldId)
{
    const TField field = RequireField(manager, fieldId);
    return Confirmation(
        WString(L"Field Remove"),
        FormatText(Tr(kContext, L"Do you want to remove field [%ts] from your model?"),
                   {field->GetName()}));
}

// Removes the field along with the associations and indexes that would have no field left without
// it, then flushes at once. An unknown id throws before anything is queued.
bool CFieldModelService::RemoveField(Quenta::Orm::IOrmEntityManager& manager, std::int32_t fieldId)
{
    TField field = RequireField(manager, fieldId);
    // Remembers the associations and indexes already handed to Remove. The second part of insert's
    // result is true only for a new pointer, so an object reached through two links is queued
    // once.
    std::set<Quenta::Orm::IOrmObject*> queued;
    OrmModel::TCollection<OrmModel::CAssociationField> links = field->GetAssociationFromField(false);
    for (unsigned int i = 0; i < links.GetCount(); ++i) {
        OrmModel::TSingle<OrmModel::CAssociation> association = links.Get(i)->GetAssociation(false);
        // An association over two fields has a count of 2 and stays when one of them goes; with a
        // count of 1, this field is its last and the association goes too.
        if (!association.IsEmpty() && association->GetAssociationFields(false).GetCount() <= 1 &&
            queued.insert(association.Get()).second)
            manager.Remove(association.Get());
    }
    OrmModel::TCollection<OrmModel::CIndexField> indexLinks = field->GetIndexFields(false);
    for (unsigned int i = 0; i < indexLinks.GetCount(); ++i) {
        OrmModel::TSingle<OrmModel::CIndex> index = indexLinks.Get(i)->GetIndex(false);
        // The same rule for indexes: one over a single field is removed, one that also covers
        // other fields is kept.
        if (!index.IsEmpty() && index->GetIndexFields(false).GetCount() <= 1 &&
            queued.insert(index.Get()).second)
            manager.Remove(index.Get());
    }
    manager.Remove(field.Get());
    // One flush after all the Remove calls, so the field and its dependents are written together.
    manager.Flush();
    return true;
}

// Checks only that each kept row has a name, and does not use the manager. Types, sizes and
// duplicate names are not examined.
Quenta::Services::CValidatorResultHolder
CFieldModelService::ValidateEntityFieldsDatapack(Quenta::Orm::IOrmEntityManager&,
                                                 Quenta::Services::CDatapack& datapack)
{
    Quenta::Services::CValidatorResultHolder result;
    boost::shared_ptr<Quenta::Services::CDatapackRowIterator> rows =
        datapack.GetRowIterator(false);
    while (rows->HasNext()) {
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = rows->Next();
        // Rows marked deleted may be nameless because they will not be stored. With the names
        // "code", "" and "", the last row marked deleted, one error is added.
        if (CellOrNull(*row, L"name").IsNullOrEmpty() && !IsDropped(*row))
            AddError(result, L"name", Tr(kContext, L"Missing field name"));
    }
    return result;
}

// The id and deleted cells choose the action: no id creates a field, no id but deleted is skipped,
// an id updates, and an id with deleted removes. The entityId matters only for created rows.
bool CFieldModelService::CommitEntityFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                    Quenta::Services::CDatapack& datapack,
                                                    std::int32_t entityId)
{
    // A created field has no id to write back until the flush, so the row and its field are kept
    // together until then.
    std::vector<std::pair<boost::shared_ptr<Quenta::Services::CDatapackRow>, TField>> created;
    boost::shared_ptr<Quenta::Services::CDatapackRowIterator> rows =
        datapack.GetRowIterator(false);
    while (rows->HasNext()) {
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = rows->Next();
        const WString idText = CellOrNull(*row, L"id");
        const bool bDropped = IsDropped(*row);
        // Only a null id means a new row; an empty but non-null text goes on to the branches that
        // read it as an id.
        if (idText.IsNull()) {
            if (bDropped)
                continue;
            TField field = CreateNewFieldByTemplate(manager, entityId);
            CommitEntityFieldsDatapackRow(manager, *row, field);
            created.emplace_back(row, field);
        } else if (bDropped) {
            // RemoveField flushes by itself, so part of the work may already be written when a
            // later row throws.
            RemoveField(manager, ReadId(idText));
            // The row keeps its deleted mark but loses its id, so a second commit skips it instead
            // of looking for a field that is gone.
            SetCell(*row, L"id", NullText());
        } else {
            // An id that no longer leads to a field stops the commit with an exception; the field
            // is not created anew.
            TField field = FindField(manager, ReadId(idText));
            if (field.IsEmpty()) {
                QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                             L"Field is NULL. Invalid Field ID = [%ls]", idText.c_str()));
            }
            CommitEntityFieldsDatapackRow(manager, *row, field);
        }
    }
    // Has to come before the loop below, which reads the ids of the new fields.
    manager.Flush();
    // Stored now: the new rows learn their ids, so a second commit creates nothing.
    for (auto& entry : created)
        SetCell(*entry.first, L"id", IdText(entry.second->GetId()));
    return true;
}

// Overwrites the field with the row's values, and a missing cell is written as a null or what the
// reader makes of it. The row must therefore be complete: passing only the changed cells would
// wipe the rest. It does not flush; that is left to the caller.
bool CFieldModelService::CommitEntityFieldsDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                       Quenta::Services::CDatapackRow& row,
                                                       TField field)
{
    auto flag = [&](const wchar_t* column) { return ReadBool(CellOrNull(row, column)); };
    // The same reader that parses ids also serves for size and sortOrder.
    auto number = [&](const wchar_t* column) { return ReadId(CellOrNull(row, column)); };
    field->SetName(CellOrNull(row, L"name"));
    field->SetDescription(CellOrNull(row, L"description"));
    field->SetPrimaryKey(flag(L"pk"));
    field->SetUnique(flag(L"uq"));
    field->SetRequired(flag(L"nn"));
    field->SetAutoIncrement(flag(L"ai"));
    field->SetType(CellOrNull(row, L"type"));
    field->SetContainerType(CellOrNull(row, L"container"));
    field->SetSize(number(L"size"));
    field->SetDefaultValue(CellOrNull(row, L"default"));
    field->SetEnumValues(CellOrNull(row, L"enumValues"));
    field->SetSortOrder(number(L"sortOrder"));
    // A field fresh from the template is not yet known to the manager, so it is attached here,
    // before the update template works on it.
    manager.Attach(field.Get());
    // Runs after the setters because the template is given the field's name, which must already be
    // the new one.
    UpdateFieldByTemplate(manager, field);
    return true;
}

namespace
{

// The field's one-row datapack, strict as its editor table.
boost::shared_ptr<Quenta::Services::CContainerDatapack>
FieldRow(CFieldModelService& service, Quenta::Orm::IOrmEntityManager& manager,
         std::int32_t fieldId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(true);
    // With kNoId there is no entity filter, so the field id alone selects the row. An id that
    // matches nothing leaves the datapack without rows.
    service.GenerateEntityFieldsDatapack(manager, *datapack, kNoId, true, fieldId, false);
    return datapack;
}

} // namespace

void CFieldModelService::GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                        Quenta::Services::CDatapack& coreDatapack,
                                                        std::int32_t fieldId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service =
        FieldRow(*this, manager, fieldId);
    // The data types on offer depend on the project, so the owning project is looked up from the
    // field first.
    const int projectId =
        OrmModel::FetchRepository<OrmModel::CFieldRepository>(manager).GetOwnerProjectId(fieldId);
    boost::shared_ptr<Quenta::Services::CContainerDatapack> dataTypes = NewServiceDatapack();
    CProjectCfgModelService projectCfg;
    projectCfg.GenerateDataTypesDatapack(manager, *dataTypes, projectId, false);
    // Rows are added in the order of the attribute list, each taking its value from the loaded
    // field row.
    for (const stCoreAttribute& attribute : CoreAttributes()) {
        boost::shared_ptr<Quenta::Services::CDatapackRow> row =
            CreateCoreAttributesRowFromServiceDatapackData(
                *service, coreDatapack, WString(attribute.name), WString(attribute.type),
                attribute.caption ? WString(attribute.caption) : NullText(),
                Tr(kContext, attribute.helpText));
        // Only the type row gets a list of choices, filled from the names of the project's data
        // types.
        if (WString(attribute.name) == L"type")
            SetEnumValuesFromDatapack(row, *dataTypes, WString(L"name"));
    }
}

Quenta::Services::CValidatorResultHolder
CFieldModelService::ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                   Quenta::Services::CDatapack& changeRequest,
                                                   std::int32_t fieldId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service =
        FieldRow(*this, manager, fieldId);
    const WString name = RequestedAttribute(changeRequest);
    // Comes before the copy, so a request for a name outside the list, such as container, gets an
    // error result and never reaches the row.
    if (!IsCoreAttribute(CoreAttributes(), name))
        return UnknownAttributeResult(name, kContext);
    // The change is laid over the stored values, so the validator sees the whole field. A new size
    // is checked together with the stored name, and clearing the name gives the missing name
    // error. Only the datapack in memory changes.
    CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(changeRequest, *service);
    return ValidateEntityFieldsDatapack(manager, *service);
}

bool CFieldModelService::CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                      Quenta::Services::CDatapack& changeRequest,
                                                      std::int32_t fieldId)
{
    // The full row is loaded first because the commit writes all the columns back. If only the
    // size changes, the name, type and the rest are rewritten with the values loaded here.
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service =
        FieldRow(*this, manager, fieldId);
    RequireCoreAttribute(CoreAttributes(), RequestedAttribute(changeRequest));
    CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(changeRequest, *service);
    // The loaded row carries its id and no deleted mark, so the commit takes the update branch and
    // flushes.
    return CommitEntityFieldsDatapack(manager, *service, fieldId);
}

} // namespace Services
