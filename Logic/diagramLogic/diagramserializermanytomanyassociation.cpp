#include <Logic/diagramLogic/diagramserializermanytomanyassociation.h>

#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializercells.h>
#include <Logic/diagramLogic/diagramserializerlines.h>

#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>

#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>
#include <Diagram/Interfaces/objectcontextmenu.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

namespace
{

typedef OrmModel::ProjectModel::ManyToManyAssociationEntity TLink;

} // namespace

CDiagramSerializerManyToManyAssociation::CDiagramSerializerManyToManyAssociation(bool bReadOnly)
    : CDiagramSerializerObjectBase(bReadOnly)
{
}

CDiagramSerializerManyToManyAssociation::~CDiagramSerializerManyToManyAssociation() = default;

const char* CDiagramSerializerManyToManyAssociation::GetOrmTypeName()
{
    return Quenta::Orm::StaticTypeOf<TLink>();
}

void CDiagramSerializerManyToManyAssociation::GetChildTypes(TTypeList&) {}

void CDiagramSerializerManyToManyAssociation::FillAutoArranger(Diagram::ERD::CModel&,
                                                               Quenta::Orm::XArrayResult&,
                                                               Area::CAreaManager&)
{
}

void CDiagramSerializerManyToManyAssociation::BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder,
                                                             long projectId, bool bDirtyOnly)
{
    typedef OrmModel::ProjectModel::Entity TEntity;
    typedef OrmModel::ProjectModel::ManyToManyAssociation TManyToMany;
    builder.Select<TLink::Id>(L"mne", L"id");
    builder.Select<TLink::Uid>(L"mne", L"uid");
    builder.Select<TManyToMany::Caption>(L"mn", L"caption");
    builder.Select<TEntity::Uid>(L"emn", L"uidParent1");
    builder.Select<TEntity::Uid>(L"e", L"uidParent2");
    builder.Select<TLink::TmpDirtyFlag>(L"mne", L"dirtyFlag");
    builder.Select<TLink::VisSplitted>(L"mne", L"splitted");
    builder.Select<TLink::VisCaption1PositionX>(L"mne", L"captionPosX");
    builder.Select<TLink::VisCaption1PositionY>(L"mne", L"captionPosY");
    builder.Select<TLink::VisCaption2PositionX>(L"mne", L"captionPosX2");
    builder.Select<TLink::VisCaption2PositionY>(L"mne", L"captionPosY2");
    builder.Select<TLink::VisCenterPositionX>(L"mne", L"centerPosX");
    builder.Select<TLink::VisCenterPositionY>(L"mne", L"centerPosY");
    builder.From<TLink>(L"mne");
    builder.Join<TLink::Associations::ManyToManyAssociation>(L"mn", L"mne");
    builder.Join<TManyToMany::Associations::ManyToManyEntity>(L"emn", L"mn");
    builder.Join<TLink::Associations::DestinationEntity>(L"e", L"mne");
    Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TLink::OwnerProjectId>(), L"mne",
                            Quenta::CVariantValue(projectId), 0, 0);
    if (bDirtyOnly)
        where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TLink::TmpDirtyFlag>(), L"mne",
                                Quenta::CVariantValue(1), 0, 0);
    builder.GroupBy<TLink::Id>(L"mne");
}

void CDiagramSerializerManyToManyAssociation::FillDiagram(Diagram::ERD::CModel& model,
                                                          Quenta::Orm::XArrayResult& result,
                                                          stDiagramLoaderGroupInitter& initter,
                                                          bool&,
                                                          CDiagramSerializerFixMissingValues&)
{
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const int fromUid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uidParent1"));
        const int toUid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uidParent2"));
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        const int id = ReadDiagramIntCell(GetDiagramCell(result, row, L"id"));
        const String::CSmartString<wchar_t> caption = GetDiagramCell(result, row, L"caption");
        const bool dirty = ReadDiagramBoolCell(GetDiagramCell(result, row, L"dirtyFlag"));
        const bool splitted = ReadDiagramBoolCell(GetDiagramCell(result, row, L"splitted"));
        const stDiagramLinePositions positions = stDiagramLinePositions::Read(result, row);
        if (uid == 0 || uid == kDiagramNoValue) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Invalid UID object value. UID can't be NULL or 0"));
        }
        // A clean row is passed over only when its line is already drawn.
        if (!dirty &&
            dynamic_cast<Diagram::ERD::CForeignKey*>(model.FindObjectById(uid)) != nullptr)
            continue;
        Diagram::ERD::CTable* from = FindDiagramLineEnd(model, fromUid);
        Diagram::ERD::CTable* to = FindDiagramLineEnd(model, toUid);
        bool created = false;
        Diagram::ERD::CForeignKey* line = model.CreateForeignKey(uid, from, to, created);
        if (line == nullptr) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Can't create child association with uid [%d]", uid));
        }
        initter.CheckOrAddObjtoInit(line);
        const bool hasCaption = !caption.IsNullOrEmpty();
        if (hasCaption)
            line->SetCaption(caption.ToQString());
        // Saving a link must reach this serializer, not the association one.
        line->SetTypeCode(Diagram::ERD::ErdType::ManyToManyAssociationEntity);
        line->SetExternalId(id);
        line->Diagram::CObject::SetName(GetObjectKey(id));
        line->SetSplitted(splitted);
        line->SetCaptionShown(hasCaption);
        positions.ApplyTo(*line);
        line->SetEndKinds(false, false);
        line->Update();
        if (created)
            AddContextMenuItems(line);
    }
}

void CDiagramSerializerManyToManyAssociation::SaveDiagramObject(Diagram::CObject* object,
                                                                TOrmObjectHolder& ormObject)
{
    auto* line = object != nullptr ? object->GetInterface<Diagram::ERD::CForeignKey>() : nullptr;
    if (line == nullptr) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     "Diagram serialization - Invalid diagram object cast."));
    }
    OrmModel::TSingle<OrmModel::CManyToManyAssociationEntity> link;
    link.Attach(ormObject.Get());
    if (link.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Diagram serialization - Invalid orm object cast."));
    }
    stDiagramLineValues::From(*line).WriteTo(*link);
    link->GetOwnerEntityManagerRef().Attach(link.Get());
}

void CDiagramSerializerManyToManyAssociation::AddContextMenuItems(Diagram::CObject* line)
{
    if (line == nullptr)
        return;
    Diagram::IObjectContextMenu* menu = line->GetInterface<Diagram::IObjectContextMenu>();
    if (menu == nullptr)
        return;
    menu->AddNewItem(2, 37, QStringLiteral("ManyToManyEntityEdit"), QString(), 0, 0);
    if (!bReadOnly)
        menu->AddNewItem(2, 33, QStringLiteral("ManyToManyEntityRemove"), QString(), 0, 0);
    CDiagramSerializerObjectBase::AddContextMenuItems(line);
}

} // namespace Logic
