/*
 * Supplies the association-specific steps of the line serializer: the load query, the foreign-key
 * line made from a row, and the saving of its visual values. The query's result names tie the
 * steps together, because GetLineEnds and ApplyLineRow refer to the columns by the names
 * BuildLoadQuery gives them. A name changed in one place only would read as NULL instead of
 * failing in the cell lookup.
 */
#include <Logic/diagramLogic/diagramserializerassociation.h>

#include <Logic/diagramLogic/diagramserializercells.h>
#include <Logic/diagramLogic/diagramserializerlines.h>
#include <Logic/diagramLogic/diagramserializerquery.h>
#include <Logic/diagramLogic/diagramserializersave.h>

#include <OrmModel/projectModel/association.h>
#include <OrmModel/schema/associationfieldtags.h>
#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/entitytags.h>

#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace Logic
{

namespace
{

// The schema tag used for queries and type names; saving works with the entity class
// OrmModel::CAssociation instead.
typedef OrmModel::ProjectModel::Association TAssociation;

} // namespace

CDiagramSerializerAssociation::CDiagramSerializerAssociation(bool bReadOnly)
    : CDiagramSerializerLine(bReadOnly)
{
}

CDiagramSerializerAssociation::~CDiagramSerializerAssociation() = default;

const char* CDiagramSerializerAssociation::GetOrmTypeName()
{
    return Quenta::Orm::StaticTypeOf<TAssociation>();
}

void CDiagramSerializerAssociation::BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder,
                                                   long projectId, bool bDirtyOnly)
{
    typedef OrmModel::ProjectModel::Entity TEntity;
    builder.Select<TAssociation::Id>(L"a", L"id");
    builder.Select<TAssociation::Uid>(L"a", L"uid");
    builder.Select<TEntity::Uid>(L"fe", L"uidParentFrom");
    builder.Select<TEntity::Uid>(L"te", L"uidParentTo");
    builder.Select<TAssociation::Caption>(L"a", L"caption");
    SelectDiagramLineColumns<TAssociation>(builder, L"a");
    // The end symbols come from the from-fields, summed by the database.
    builder.SelectExpression(L"sum([ff].[unique])", L"flagUQ");
    // ReadDiagramBoolCell takes a number above 0 as true, so one matching field is enough: two
    // from-fields with required 1 and 0 sum to 1 and set the flag. A NULL sum reads as false.
    builder.SelectExpression(L"sum([ff].[required])", L"flagNN");
    builder.From<TAssociation>(L"a");
    builder.Join<TAssociation::Associations::FromEntity>(L"fe", L"a");
    builder.Join<TAssociation::Associations::ToEntity>(L"te", L"a");
    builder.Join<TAssociation::Associations::AssociationFields>(L"af", L"a");
    builder.Join<OrmModel::ProjectModel::AssociationField::Associations::FromField>(L"ff", L"af");
    // The join to the association fields yields a row per field pair. Grouping by id folds them
    // into one row per association and keeps each sum within its own association.
    builder.GroupBy<TAssociation::Id>(L"a");
    WhereDiagramProjectRows<TAssociation::OwnerProjectId, TAssociation::TmpDirtyFlag>(
        builder, L"a", projectId, bDirtyOnly);
}

CDiagramSerializerLine::stLineEnds CDiagramSerializerAssociation::GetLineEnds() const
{
    return {L"uidParentFrom", L"uidParentTo"};
}

bool CDiagramSerializerAssociation::IsDrawnLine(Diagram::ERD::CModel& model, int uid)
{
    // A dynamic_cast of null gives null, so an unknown uid and a uid held by another kind of
    // object both answer false.
    return dynamic_cast<Diagram::ERD::CForeignKey*>(model.FindObjectById(uid)) != nullptr;
}

Diagram::ERD::CErdRelation* CDiagramSerializerAssociation::CreateLine(Diagram::ERD::CModel& model,
                                                                      int uid,
                                                                      Diagram::ERD::CTable* first,
                                                                      Diagram::ERD::CTable* second,
                                                                      bool& created)
{
    // The model reports through created whether the line is new; the flag is passed on unchanged.
    return model.CreateForeignKey(uid, first, second, created);
}

const char* CDiagramSerializerAssociation::GetLineKindName() const
{
    return "association";
}

void CDiagramSerializerAssociation::ApplyLineRow(Diagram::ERD::CErdRelation& line,
                                                 const Quenta::Orm::XArrayResult& result,
                                                 unsigned int row)
{
    // The cast is unchecked, so the line given here must be a CForeignKey. The unique flag goes
    // first and the required flag second; both are bools, so the compiler would not notice a swap.
    static_cast<Diagram::ERD::CForeignKey&>(line).SetEndKinds(
        ReadDiagramBoolCell(GetDiagramCell(result, row, L"flagUQ")),
        ReadDiagramBoolCell(GetDiagramCell(result, row, L"flagNN")));
}

void CDiagramSerializerAssociation::SaveDiagramObject(Diagram::CObject* object,
                                                      TOrmObjectHolder& ormObject)
{
    // The template arguments pair the diagram class with its entity class and with the value
    // struct that is carried between them.
    SaveDiagramValues<Diagram::ERD::CForeignKey, OrmModel::CAssociation, stDiagramLineValues>(
        object, ormObject);
}

void CDiagramSerializerAssociation::AddContextMenuItems(Diagram::CObject* line)
{
    // The two literals are the names of the edit and remove items; AddLineMenuItems does the rest
    // for this line.
    AddLineMenuItems(line, QStringLiteral("AssociationEdit"), QStringLiteral("AssociationRemove"));
}

void CDiagramSerializerAssociation::AddLineContextMenuItems(Diagram::CObject* line)
{
    // Forwards the protected hook to the public method, so both ways of adding the menu give the
    // same items.
    AddContextMenuItems(line);
}

} // namespace Logic
