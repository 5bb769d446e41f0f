/*
 * Turns many-to-many associations into child lines inside the table of their junction entity.
 * BuildLoadQuery defines the columns, FillDiagram reads them back by alias and creates or
 * refreshes one line a row, and both the arranger and the save step are empty because the line has
 * no place of its own to store. The tables have to be in the model before FillDiagram runs, since
 * a row whose parent table can't be found ends the load with an exception. Context menu items are
 * added once, when a line is first created.
 */
#include <Logic/diagramLogic/diagramserializermanytomany.h>

#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializercells.h>

#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>

#include <Diagram/Base/objectgetorcreatechild.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildmanytomanyrelation.h>
#include <Diagram/Interfaces/objectcontextmenu.h>

#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

namespace
{

typedef OrmModel::ProjectModel::ManyToManyAssociation TManyToMany;

} // namespace

CDiagramSerializerManyToMany::CDiagramSerializerManyToMany(bool bReadOnly)
    : CDiagramSerializerObjectBase(bReadOnly)
{
}

CDiagramSerializerManyToMany::~CDiagramSerializerManyToMany() = default;

const char* CDiagramSerializerManyToMany::GetOrmTypeName()
{
    return Quenta::Orm::StaticTypeOf<TManyToMany>();
}

void CDiagramSerializerManyToMany::GetChildTypes(TTypeList& types)
{
    // Appends to the caller's list and leaves what is already there. The links are drawn by a
    // serializer of their own.
    types.push_back(
        Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::ManyToManyAssociationEntity>());
}

// The line sits inside a table, so there is no separate area to hand to the arranger.
void CDiagramSerializerManyToMany::FillAutoArranger(Diagram::ERD::CModel&,
                                                    Quenta::Orm::XArrayResult&, Area::CAreaManager&)
{
}

void CDiagramSerializerManyToMany::SaveDiagramObject(Diagram::CObject*, TOrmObjectHolder&) {}

void CDiagramSerializerManyToMany::BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder,
                                                  long projectId, bool bDirtyOnly)
{
    // The aliases are a contract with FillDiagram, which looks cells up by these exact names; a
    // renamed alias has to change in both places.
    builder.Select<TManyToMany::Id>(L"mn", L"id");
    builder.Select<TManyToMany::Uid>(L"mn", L"uid");
    // The parent is the junction entity (emn), not one of the joined entities (e), so the line
    // lands in the junction's table.
    builder.Select<OrmModel::ProjectModel::Entity::Uid>(L"emn", L"uidParent");
    builder.Select<TManyToMany::TmpDirtyFlag>(L"mn", L"dirtyFlag");
    // Joins the destination names of one group into a single text: link rows to Order and Product
    // become one caption such as "Order <--> Product".
    builder.SelectExpression(L"group_concat(e.name,' <--> ')", L"caption");
    builder.From<TManyToMany>(L"mn");
    builder.Join<TManyToMany::Associations::ManyToManyEntities>(L"mne", L"mn");
    builder
        .Join<OrmModel::ProjectModel::ManyToManyAssociationEntity::Associations::DestinationEntity>(
            L"e", L"mne");
    builder.Join<TManyToMany::Associations::ManyToManyEntity>(L"emn", L"mn");
    Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TManyToMany::OwnerProjectId>(), L"mn",
                            Quenta::CVariantValue(projectId), 0, 0);
    // Without this condition the clean rows come too, and FillDiagram decides for each whether
    // there is still something to draw.
    if (bDirtyOnly)
        where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TManyToMany::TmpDirtyFlag>(), L"mn",
                                Quenta::CVariantValue(1), 0, 0);
    // The join yields one row a link. Grouping by the association's id folds them, so an
    // association with two links gives one row, and group_concat works over those two.
    builder.GroupBy<TManyToMany::Id>(L"mn");
}

Diagram::ERD::CTableChildManyToManyRelation*
CDiagramSerializerManyToMany::GetOrCreateRelationLine(Diagram::ERD::CTable* table, int uid,
                                                      bool& created)
{
    // Returns before touching the flag, so the caller's initial false stays in place.
    if (table == nullptr)
        return nullptr;
    return table->GetOrCreateChild<Diagram::ERD::CTableChildManyToManyRelation>(uid, created);
}

void CDiagramSerializerManyToMany::FillDiagram(Diagram::ERD::CModel& model,
                                               Quenta::Orm::XArrayResult& result,
                                               stDiagramLoaderGroupInitter& initter, bool&,
                                               CDiagramSerializerFixMissingValues&)
{
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const int parentUid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uidParent"));
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        const int id = ReadDiagramIntCell(GetDiagramCell(result, row, L"id"));
        const String::CSmartString<wchar_t> caption = GetDiagramCell(result, row, L"caption");
        const bool dirty = ReadDiagramBoolCell(GetDiagramCell(result, row, L"dirtyFlag"));
        // The uid is the key under which the diagram finds the line again, so a row without a
        // usable one stops the load here, before anything is created for it. Rows handled earlier
        // stay applied.
        if (uid == 0 || uid == kDiagramNoValue) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Invalid UID object value. UID can't be NULL or 0"));
        }
        // A clean row is passed over only when its line is already drawn.
        if (!dirty && dynamic_cast<Diagram::ERD::CTableChildManyToManyRelation*>(
                          model.FindObjectById(uid)) != nullptr)
            continue;
        // A parent uid that belongs to something other than a table also gives null here, and is
        // treated like a missing parent.
        auto* table = dynamic_cast<Diagram::ERD::CTable*>(model.FindObjectById(parentUid));
        if (table == nullptr) {
            QN_THROW(Quenta::exception(true)
                     << Quenta::MakeErrorMessage("Invalid parent object UUID [%d]", parentUid));
        }
        // Stays false when the line already exists, which keeps the menu from being filled again
        // below.
        bool created = false;
        Diagram::ERD::CTableChildManyToManyRelation* line =
            GetOrCreateRelationLine(table, uid, created);
        if (line == nullptr) {
            QN_THROW(Quenta::exception(true)
                     << Quenta::MakeErrorMessage("Invalid object UUID [%d]", uid));
        }
        initter.CheckOrAddObjtoInit(line);
        // The external id is the database id, while the diagram itself finds the object by uid;
        // the two numbers are not interchangeable.
        line->SetExternalId(id);
        // The qualified call sets the base object's name to a key built from the id. The
        // unqualified SetName on the next line goes through the line's own class and takes the
        // caption.
        line->Diagram::CObject::SetName(GetObjectKey(id));
        line->SetName(caption.ToQString(true));
        line->SetIconName(QStringLiteral("manyToMany"));
        line->Update();
        // Items are appended, so a dirty row that refreshes an existing line must not come through
        // here, or its menu would show the same entries twice.
        if (created)
            AddContextMenuItems(line);
    }
}

void CDiagramSerializerManyToMany::AddContextMenuItems(Diagram::CObject* line)
{
    Diagram::IObjectContextMenu* menu = MenuOf(line);
    // An object without a menu gets none of the items, the common ones included.
    if (menu == nullptr)
        return;
    menu->AddNewItem(2, 37, QStringLiteral("ManyToManyEdit"), QString(), 0, 0);
    if (!bReadOnly)
        menu->AddNewItem(2, 33, QStringLiteral("ManyToManyRemove"), QString(), 0, 0);
    // The qualifier is needed: without it the call would resolve to this same method and recurse
    // without end.
    CDiagramSerializerObjectBase::AddContextMenuItems(line);
}

} // namespace Logic
