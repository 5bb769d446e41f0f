/*
 * Queries the fields of a project together with their entities and turns the rows into child lines
 * of tables that the model already holds. BuildLoadQuery and FillDiagram are two halves of one
 * contract: the aliases given to the selected columns are the names by which the cells are read
 * back, so an alias has to change in both. Entities have to be drawn first, since a row whose
 * parent uid names no table ends in an exception. Arranging and saving have empty bodies here, so
 * a field contributes nothing to either.
 */
#include <Logic/diagramLogic/diagramserializerfield.h>

#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializercells.h>

#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>

#include <Diagram/Base/objectgetorcreatechild.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildcolumn.h>
#include <Diagram/Interfaces/objectcontextmenu.h>

#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

namespace
{

typedef OrmModel::ProjectModel::Field TField;

} // namespace

CDiagramSerializerField::CDiagramSerializerField(bool bReadOnly)
    : CDiagramSerializerObjectBase(bReadOnly)
{
}

CDiagramSerializerField::~CDiagramSerializerField() = default;

const char* CDiagramSerializerField::GetOrmTypeName()
{
    return Quenta::Orm::StaticTypeOf<TField>();
}

void CDiagramSerializerField::GetChildTypes(TTypeList&) {}

void CDiagramSerializerField::FillAutoArranger(Diagram::ERD::CModel&, Quenta::Orm::XArrayResult&,
                                               Area::CAreaManager&)
{
}

void CDiagramSerializerField::SaveDiagramObject(Diagram::CObject*, TOrmObjectHolder&) {}

const wchar_t* CDiagramSerializerField::ChooseIconName(bool bPrimaryKey, bool bForeignKey,
                                                       bool bRequired)
{
    // The order of the tests settles a field that is both keys: a required primary key that is
    // also a foreign key gives "primaryKeyNotNull", and the foreign key test is not reached.
    if (bPrimaryKey)
        return bRequired ? L"primaryKeyNotNull" : L"primaryKeyNullable";
    if (bForeignKey)
        return bRequired ? L"fieldForeignNotNull" : L"fieldForeignNullable";
    return bRequired ? L"fieldNotNull" : L"fieldNullable";
}

void CDiagramSerializerField::BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                                             bool bDirtyOnly)
{
    builder.Select<TField::Id>(L"f", L"id");
    builder.Select<TField::Uid>(L"f", L"uid");
    // The parent's uid comes from the joined entity, because FillDiagram finds the table in the
    // model by uid and not by row id.
    builder.Select<OrmModel::ProjectModel::Entity::Uid>(L"e", L"uidParent");
    builder.Select<TField::Name>(L"f", L"name");
    builder.Select<TField::Type>(L"f", L"type");
    builder.Select<TField::ContainerType>(L"f", L"container");
    builder.Select<TField::Size>(L"f", L"size");
    builder.Select<TField::AutoIncrement>(L"f", L"autoInc");
    builder.Select<TField::PrimaryKey>(L"f", L"primaryKey");
    builder.Select<TField::Unique>(L"f", L"unique");
    builder.Select<TField::Required>(L"f", L"required");
    builder.Select<TField::SortOrder>(L"f", L"sortOrder");
    builder.Select<TField::TmpDirtyFlag>(L"f", L"dirtyFlag");
    // The database counts the association fields that start at the field.
    builder.SelectExpression(L"(select count(id) from AssociationField where fromField_id = f.id)",
                             L"isForeignKey");
    builder.From<TField>(L"f");
    builder.Join<TField::Associations::Entity>(L"e", L"f");
    Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TField::OwnerProjectId>(), L"f",
                            Quenta::CVariantValue(projectId), 0, 0);
    // With bDirtyOnly the query is restricted to rows whose flag is 1. Without it clean rows come
    // too, and FillDiagram decides by the flag which of them to pass over.
    if (bDirtyOnly)
        where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TField::TmpDirtyFlag>(), L"f",
                                Quenta::CVariantValue(1), 0, 0);
    builder.OrderBy<TField::SortOrder>(L"f", 1, Quenta::Orm::DataTypes::enmDataTypeNone);
}

// An existing line goes through the same setters as a new one, so a changed field is refreshed in
// place. The rearrange flag and the collector of missing values stay unused, which is why those
// parameters have no names. An exception at one row leaves the lines of the earlier rows drawn.
void CDiagramSerializerField::FillDiagram(Diagram::ERD::CModel& model,
                                          Quenta::Orm::XArrayResult& result,
                                          stDiagramLoaderGroupInitter& initter, bool&,
                                          CDiagramSerializerFixMissingValues&)
{
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const int parentUid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uidParent"));
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        const int id = ReadDiagramIntCell(GetDiagramCell(result, row, L"id"));
        const String::CSmartString<wchar_t> name = GetDiagramCell(result, row, L"name");
        const String::CSmartString<wchar_t> type = GetDiagramCell(result, row, L"type");
        const String::CSmartString<wchar_t> container = GetDiagramCell(result, row, L"container");
        const int size = ReadDiagramIntCell(GetDiagramCell(result, row, L"size"));
        const int sortOrder = ReadDiagramIntCell(GetDiagramCell(result, row, L"sortOrder"));
        const bool autoIncrement = ReadDiagramBoolCell(GetDiagramCell(result, row, L"autoInc"));
        const bool primaryKey = ReadDiagramBoolCell(GetDiagramCell(result, row, L"primaryKey"));
        const bool unique = ReadDiagramBoolCell(GetDiagramCell(result, row, L"unique"));
        const bool required = ReadDiagramBoolCell(GetDiagramCell(result, row, L"required"));
        const bool dirty = ReadDiagramBoolCell(GetDiagramCell(result, row, L"dirtyFlag"));
        const bool foreignKey = ReadDiagramBoolCell(GetDiagramCell(result, row, L"isForeignKey"));
        // Both 0 and the marker for a missing value are refused before the uid serves as the
        // line's identity in the lookups below.
        if (uid == 0 || uid == kDiagramNoValue) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Invalid UID object value. UID can't be NULL or 0"));
        }
        // A clean row is passed over only when its line is already drawn.
        if (!dirty &&
            dynamic_cast<Diagram::ERD::CTableChildColumn*>(model.FindObjectById(uid)) != nullptr)
            continue;
        const wchar_t* icon = ChooseIconName(primaryKey, foreignKey, required);
        auto* table = dynamic_cast<Diagram::ERD::CTable*>(model.FindObjectById(parentUid));
        if (table == nullptr) {
            QN_THROW(Quenta::exception(true)
                     << Quenta::MakeErrorMessage("Invalid parent object UUID [%d]", parentUid));
        }
        bool created = false;
        auto* line = table->GetOrCreateChild<Diagram::ERD::CTableChildColumn>(uid, created);
        if (line == nullptr) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Can't create child diagram object with UUID [%d]", uid));
        }
        // New and refreshed lines alike are handed to the initter, whose InitializeAll the loader
        // calls at the end of the load when the model has an editor.
        initter.CheckOrAddObjtoInit(line);
        line->SetExternalId(id);
        // The qualifier picks the base object's SetName, which gets a key made from the row id;
        // the unqualified call after it passes on the field's own name.
        line->Diagram::CObject::SetName(GetObjectKey(id));
        line->SetName(name.ToQString(true));
        // A field without a size carries the no-value marker, which must not reach the line as a
        // number: it becomes 0, while a size such as 50 passes unchanged.
        line->SetColumnSize(size == kDiagramNoValue ? 0 : size);
        line->SetType(type.ToQString());
        line->SetContainer(container.ToQString());
        line->SetPrimaryKey(primaryKey);
        line->SetAutoIncrement(autoIncrement);
        line->SetUnique(unique);
        line->SetRequired(required);
        line->SetForeignKey(foreignKey);
        line->SetOrder(sortOrder);
        line->SetIconName(QString::fromWCharArray(icon));
        line->Update();
        // A refreshed line got its items when it was created, so they are added once for a line.
        if (created)
            AddContextMenuItems(line);
    }
}

void CDiagramSerializerField::AddContextMenuItems(Diagram::CObject* line)
{
    Diagram::IObjectContextMenu* menu = MenuOf(line);
    if (menu == nullptr)
        return;
    menu->AddNewItem(2, 37, QStringLiteral("FieldEdit"), QString(), 0, 0);
    if (!bReadOnly) {
        menu->AddNewItem(2, 33, QStringLiteral("FieldRemove"), QString(), 0, 0);
        menu->AddNewItem(4, 35, QStringLiteral("FieldCopyName"),
                         QStringLiteral("FieldCopyNameMulti"), 5, 3);
    }
    CDiagramSerializerObjectBase::AddContextMenuItems(line);
}

} // namespace Logic
