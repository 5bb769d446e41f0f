/*
 * Supplies what the shared line loader needs to draw inheritances: the query, the names of its two
 * end columns, the test for a line already drawn and the call that creates one. The base class's
 * FillDiagram calls these hooks, so the code here never walks a result itself. The parent entity
 * is the first end and the child entity the second, in GetLineEnds as in CreateLine; swapping them
 * in one place would turn the line round. Saving goes the other way, from the drawn line to the
 * row's object.
 */
#include <Logic/diagramLogic/diagramserializerinheritance.h>

#include <Logic/diagramLogic/diagramserializerlines.h>
#include <Logic/diagramLogic/diagramserializerquery.h>
#include <Logic/diagramLogic/diagramserializersave.h>

#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/inheritanceparenttags.h>

#include <Diagram/ERD/inheritance.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace Logic
{

namespace
{

typedef OrmModel::ProjectModel::InheritanceChild TChild;

} // namespace

CDiagramSerializerInheritance::CDiagramSerializerInheritance(bool bReadOnly)
    : CDiagramSerializerLine(bReadOnly)
{
}

CDiagramSerializerInheritance::~CDiagramSerializerInheritance() = default;

const char* CDiagramSerializerInheritance::GetOrmTypeName()
{
    return Quenta::Orm::StaticTypeOf<TChild>();
}

void CDiagramSerializerInheritance::BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder,
                                                   long projectId, bool bDirtyOnly)
{
    typedef OrmModel::ProjectModel::Entity TEntity;
    builder.Select<TChild::Id>(L"ich", L"id");
    builder.Select<TChild::Uid>(L"ich", L"uid");
    // The entity is joined twice, as the parent under pe and as the child under che, so each uid
    // needs an alias of its own. The parent is reached in two steps, through the inheritance
    // parent joined as ip.
    builder.Select<TEntity::Uid>(L"pe", L"uidParentEntity");
    builder.Select<TEntity::Uid>(L"che", L"uidChildEntity");
    builder.Select<TChild::Caption>(L"ich", L"caption");
    SelectDiagramLineColumns<TChild>(builder, L"ich");
    builder.From<TChild>(L"ich");
    builder.Join<TChild::Associations::InheritanceParent>(L"ip", L"ich");
    builder.Join<TChild::Associations::ChildEntity>(L"che", L"ich");
    builder.Join<OrmModel::ProjectModel::InheritanceParent::Associations::BaseEntity>(L"pe", L"ip");
    WhereDiagramProjectRows<TChild::OwnerProjectId, TChild::TmpDirtyFlag>(builder, L"ich",
                                                                          projectId, bDirtyOnly);
}

CDiagramSerializerLine::stLineEnds CDiagramSerializerInheritance::GetLineEnds() const
{
    return {L"uidParentEntity", L"uidChildEntity"};
}

bool CDiagramSerializerInheritance::IsDrawnLine(Diagram::ERD::CModel& model, int uid)
{
    // An object of another kind under the same uid counts as not drawn, so a clean row goes on to
    // CreateLine instead of being skipped.
    return dynamic_cast<Diagram::ERD::CInheritance*>(model.FindObjectById(uid)) != nullptr;
}

Diagram::ERD::CErdRelation* CDiagramSerializerInheritance::CreateLine(Diagram::ERD::CModel& model,
                                                                      int uid,
                                                                      Diagram::ERD::CTable* first,
                                                                      Diagram::ERD::CTable* second,
                                                                      bool& created)
{
    return model.CreateInheritance(uid, first, second, created);
}

const char* CDiagramSerializerInheritance::GetLineKindName() const
{
    return "Inheritance";
}

void CDiagramSerializerInheritance::SaveDiagramObject(Diagram::CObject* object,
                                                      TOrmObjectHolder& ormObject)
{
    SaveDiagramValues<Diagram::ERD::CInheritance, OrmModel::CInheritanceChild, stDiagramLineValues>(
        object, ormObject);
}

void CDiagramSerializerInheritance::AddContextMenuItems(Diagram::CObject* line)
{
    AddLineMenuItems(line, QStringLiteral("InheritanceEdit"), QStringLiteral("InheritanceRemove"));
}

void CDiagramSerializerInheritance::AddLineContextMenuItems(Diagram::CObject* line)
{
    // The base calls this hook for a line it has just created; it forwards to the public method.
    AddContextMenuItems(line);
}

} // namespace Logic
