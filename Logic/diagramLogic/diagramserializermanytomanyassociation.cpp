/*
 * Draws the links of many-to-many associations as foreign-key lines that run from the junction
 * entity's table to a destination entity's table. The class doesn't walk the rows itself: it
 * supplies the query and small hooks that name the end columns, recognise a drawn line, create one
 * and apply a row to it. The column aliases, the drawn class CForeignKey and the type code set at
 * creation have to agree across these hooks and the save step.
 */
#include <Logic/diagramLogic/diagramserializermanytomanyassociation.h>

#include <Logic/diagramLogic/diagramserializerlines.h>
#include <Logic/diagramLogic/diagramserializerquery.h>
#include <Logic/diagramLogic/diagramserializersave.h>

#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>

#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace Logic
{

namespace
{

typedef OrmModel::ProjectModel::ManyToManyAssociationEntity TLink;

} // namespace

CDiagramSerializerManyToManyAssociation::CDiagramSerializerManyToManyAssociation(bool bReadOnly)
    : CDiagramSerializerLine(bReadOnly)
{
}

CDiagramSerializerManyToManyAssociation::~CDiagramSerializerManyToManyAssociation() = default;

const char* CDiagramSerializerManyToManyAssociation::GetOrmTypeName()
{
    return Quenta::Orm::StaticTypeOf<TLink>();
}

void CDiagramSerializerManyToManyAssociation::BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder,
                                                             long projectId, bool bDirtyOnly)
{
    typedef OrmModel::ProjectModel::Entity TEntity;
    typedef OrmModel::ProjectModel::ManyToManyAssociation TManyToMany;
    builder.Select<TLink::Id>(L"mne", L"id");
    builder.Select<TLink::Uid>(L"mne", L"uid");
    // The caption belongs to the association, not to the link, so links of the same association
    // carry the same text.
    builder.Select<TManyToMany::Caption>(L"mn", L"caption");
    // The first end is the junction entity and the second the destination. For a junction J
    // between A and B the result has two rows, J to A and J to B.
    builder.Select<TEntity::Uid>(L"emn", L"uidParent1");
    builder.Select<TEntity::Uid>(L"e", L"uidParent2");
    SelectDiagramLineColumns<TLink>(builder, L"mne");
    builder.From<TLink>(L"mne");
    builder.Join<TLink::Associations::ManyToManyAssociation>(L"mn", L"mne");
    builder.Join<TManyToMany::Associations::ManyToManyEntity>(L"emn", L"mn");
    builder.Join<TLink::Associations::DestinationEntity>(L"e", L"mne");
    // Both filters test the link's own columns: its owner project and its own dirty flag, not the
    // flag of the association.
    WhereDiagramProjectRows<TLink::OwnerProjectId, TLink::TmpDirtyFlag>(builder, L"mne", projectId,
                                                                        bDirtyOnly);
    // Groups by the link's id, so an association with two links keeps two rows here, one for each
    // line to draw.
    builder.GroupBy<TLink::Id>(L"mne");
}

CDiagramSerializerLine::stLineEnds CDiagramSerializerManyToManyAssociation::GetLineEnds() const
{
    // These names have to match the aliases in BuildLoadQuery, and their order sets the direction:
    // junction first, destination second.
    return {L"uidParent1", L"uidParent2"};
}

bool CDiagramSerializerManyToManyAssociation::IsDrawnLine(Diagram::ERD::CModel& model, int uid)
{
    // An unknown uid and a uid held by another kind of object both give false, because
    // dynamic_cast passes null through and rejects other types.
    return dynamic_cast<Diagram::ERD::CForeignKey*>(model.FindObjectById(uid)) != nullptr;
}

Diagram::ERD::CErdRelation*
CDiagramSerializerManyToManyAssociation::CreateLine(Diagram::ERD::CModel& model, int uid,
                                                    Diagram::ERD::CTable* first,
                                                    Diagram::ERD::CTable* second, bool& created)
{
    // May give null, which is passed on to the caller. The type code below is set on a line that
    // already existed as well as on a new one.
    Diagram::ERD::CForeignKey* line = model.CreateForeignKey(uid, first, second, created);
    // Saving a link must reach this serializer, not the association one.
    if (line != nullptr)
        line->SetTypeCode(Diagram::ERD::ErdType::ManyToManyAssociationEntity);
    return line;
}

const char* CDiagramSerializerManyToManyAssociation::GetLineKindName() const
{
    return "association";
}

void CDiagramSerializerManyToManyAssociation::ApplyLineRow(Diagram::ERD::CErdRelation& line,
                                                           const Quenta::Orm::XArrayResult&,
                                                           unsigned int)
{
    // The cast is unchecked and relies on CreateLine, which makes nothing but CForeignKey lines.
    // Both ends get the same fixed kind, so the row isn't needed.
    static_cast<Diagram::ERD::CForeignKey&>(line).SetEndKinds(false, false);
}

void CDiagramSerializerManyToManyAssociation::SaveDiagramObject(Diagram::CObject* object,
                                                                TOrmObjectHolder& ormObject)
{
    // The first type has to be the class CreateLine draws and the second the stored class of a
    // link; the third names the set of values that is carried over.
    SaveDiagramValues<Diagram::ERD::CForeignKey, OrmModel::CManyToManyAssociationEntity,
                      stDiagramLineValues>(object, ormObject);
}

void CDiagramSerializerManyToManyAssociation::AddContextMenuItems(Diagram::CObject* line)
{
    AddLineMenuItems(line, QStringLiteral("ManyToManyEntityEdit"),
                     QStringLiteral("ManyToManyEntityRemove"));
}

void CDiagramSerializerManyToManyAssociation::AddLineContextMenuItems(Diagram::CObject* line)
{
    // Forwards to the public method, so a menu filled through this hook and one filled by a direct
    // call get the same items.
    AddContextMenuItems(line);
}

} // namespace Logic
