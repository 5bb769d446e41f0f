#include <Logic/diagramLogic/diagramserializerassociation.h>

#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializercells.h>
#include <Logic/diagramLogic/diagramserializerlines.h>

#include <OrmModel/projectModel/association.h>
#include <OrmModel/schema/associationfieldtags.h>
#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/entitytags.h>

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

typedef OrmModel::ProjectModel::Association TAssociation;

} // namespace

CDiagramSerializerAssociation::CDiagramSerializerAssociation(bool bReadOnly)
    : CDiagramSerializerObjectBase(bReadOnly)
{
}

CDiagramSerializerAssociation::~CDiagramSerializerAssociation() = default;

const char* CDiagramSerializerAssociation::GetOrmTypeName()
{
    return Quenta::Orm::StaticTypeOf<TAssociation>();
}

void CDiagramSerializerAssociation::GetChildTypes(TTypeList&) {}

void CDiagramSerializerAssociation::FillAutoArranger(Diagram::ERD::CModel&,
                                                     Quenta::Orm::XArrayResult&,
                                                     Area::CAreaManager&)
{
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
    builder.Select<TAssociation::VisSplitted>(L"a", L"splitted");
    builder.Select<TAssociation::VisCaption1PositionX>(L"a", L"captionPosX");
    builder.Select<TAssociation::VisCaption1PositionY>(L"a", L"captionPosY");
    builder.Select<TAssociation::VisCaption2PositionX>(L"a", L"captionPosX2");
    builder.Select<TAssociation::VisCaption2PositionY>(L"a", L"captionPosY2");
    builder.Select<TAssociation::VisCenterPositionX>(L"a", L"centerPosX");
    builder.Select<TAssociation::VisCenterPositionY>(L"a", L"centerPosY");
    builder.Select<TAssociation::TmpDirtyFlag>(L"a", L"dirtyFlag");
    // The end symbols come from the from-fields, summed by the database.
    builder.SelectExpression(L"sum([ff].[unique])", L"flagUQ");
    builder.SelectExpression(L"sum([ff].[required])", L"flagNN");
    builder.From<TAssociation>(L"a");
    builder.Join<TAssociation::Associations::FromEntity>(L"fe", L"a");
    builder.Join<TAssociation::Associations::ToEntity>(L"te", L"a");
    builder.Join<TAssociation::Associations::AssociationFields>(L"af", L"a");
    builder.Join<OrmModel::ProjectModel::AssociationField::Associations::FromField>(L"ff", L"af");
    builder.GroupBy<TAssociation::Id>(L"a");
    Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TAssociation::OwnerProjectId>(), L"a",
                            Quenta::CVariantValue(projectId), 0, 0);
    if (bDirtyOnly)
        where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TAssociation::TmpDirtyFlag>(), L"a",
                                Quenta::CVariantValue(1), 0, 0);
}

void CDiagramSerializerAssociation::FillDiagram(Diagram::ERD::CModel& model,
                                                Quenta::Orm::XArrayResult& result,
                                                stDiagramLoaderGroupInitter& initter, bool&,
                                                CDiagramSerializerFixMissingValues&)
{
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const int id = ReadDiagramIntCell(GetDiagramCell(result, row, L"id"));
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        const int fromUid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uidParentFrom"));
        const int toUid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uidParentTo"));
        const String::CSmartString<wchar_t> caption = GetDiagramCell(result, row, L"caption");
        const bool splitted = ReadDiagramBoolCell(GetDiagramCell(result, row, L"splitted"));
        const stDiagramLinePositions positions = stDiagramLinePositions::Read(result, row);
        const bool dirty = ReadDiagramBoolCell(GetDiagramCell(result, row, L"dirtyFlag"));
        const bool unique = ReadDiagramBoolCell(GetDiagramCell(result, row, L"flagUQ"));
        const bool required = ReadDiagramBoolCell(GetDiagramCell(result, row, L"flagNN"));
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
        line->SetExternalId(id);
        line->Diagram::CObject::SetName(GetObjectKey(id));
        line->SetSplitted(splitted);
        line->SetCaptionShown(hasCaption);
        positions.ApplyTo(*line);
        line->SetEndKinds(unique, required);
        line->Update();
        if (created)
            AddContextMenuItems(line);
    }
}

void CDiagramSerializerAssociation::SaveDiagramObject(Diagram::CObject* object,
                                                      TOrmObjectHolder& ormObject)
{
    auto* line = object != nullptr ? object->GetInterface<Diagram::ERD::CForeignKey>() : nullptr;
    if (line == nullptr) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     "Diagram serialization - Invalid diagram object cast."));
    }
    OrmModel::TSingle<OrmModel::CAssociation> association;
    association.Attach(ormObject.Get());
    if (association.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Diagram serialization - Invalid orm object cast."));
    }
    stDiagramLineValues::From(*line).WriteTo(*association);
    association->GetOwnerEntityManagerRef().Attach(association.Get());
}

void CDiagramSerializerAssociation::AddContextMenuItems(Diagram::CObject* line)
{
    if (line == nullptr)
        return;
    Diagram::IObjectContextMenu* menu = line->GetInterface<Diagram::IObjectContextMenu>();
    if (menu == nullptr)
        return;
    menu->AddNewItem(2, 37, QStringLiteral("AssociationEdit"), QString(), 0, 0);
    if (!bReadOnly)
        menu->AddNewItem(2, 33, QStringLiteral("AssociationRemove"), QString(), 0, 0);
    CDiagramSerializerObjectBase::AddContextMenuItems(line);
}

} // namespace Logic
