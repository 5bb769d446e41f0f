#include <Logic/diagramLogic/diagramserializerinheritance.h>

#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializercells.h>
#include <Logic/diagramLogic/diagramserializerlines.h>

#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/inheritanceparenttags.h>

#include <Diagram/ERD/inheritance.h>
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

typedef OrmModel::ProjectModel::InheritanceChild TChild;

} // namespace

CDiagramSerializerInheritance::CDiagramSerializerInheritance(bool bReadOnly)
    : CDiagramSerializerObjectBase(bReadOnly)
{
}

CDiagramSerializerInheritance::~CDiagramSerializerInheritance() = default;

const char* CDiagramSerializerInheritance::GetOrmTypeName()
{
    return Quenta::Orm::StaticTypeOf<TChild>();
}

void CDiagramSerializerInheritance::GetChildTypes(TTypeList&) {}

void CDiagramSerializerInheritance::FillAutoArranger(Diagram::ERD::CModel&,
                                                     Quenta::Orm::XArrayResult&,
                                                     Area::CAreaManager&)
{
}

void CDiagramSerializerInheritance::BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder,
                                                   long projectId, bool bDirtyOnly)
{
    typedef OrmModel::ProjectModel::Entity TEntity;
    builder.Select<TChild::Id>(L"ich", L"id");
    builder.Select<TChild::Uid>(L"ich", L"uid");
    builder.Select<TEntity::Uid>(L"pe", L"uidParentEntity");
    builder.Select<TEntity::Uid>(L"che", L"uidChildEntity");
    builder.Select<TChild::Caption>(L"ich", L"caption");
    builder.Select<TChild::VisSplitted>(L"ich", L"splitted");
    builder.Select<TChild::VisCaption1PositionX>(L"ich", L"captionPosX");
    builder.Select<TChild::VisCaption1PositionY>(L"ich", L"captionPosY");
    builder.Select<TChild::VisCaption2PositionX>(L"ich", L"captionPosX2");
    builder.Select<TChild::VisCaption2PositionY>(L"ich", L"captionPosY2");
    builder.Select<TChild::VisCenterPositionX>(L"ich", L"centerPosX");
    builder.Select<TChild::VisCenterPositionY>(L"ich", L"centerPosY");
    builder.Select<TChild::TmpDirtyFlag>(L"ich", L"dirtyFlag");
    builder.From<TChild>(L"ich");
    builder.Join<TChild::Associations::InheritanceParent>(L"ip", L"ich");
    builder.Join<TChild::Associations::ChildEntity>(L"che", L"ich");
    builder.Join<OrmModel::ProjectModel::InheritanceParent::Associations::BaseEntity>(L"pe", L"ip");
    Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TChild::OwnerProjectId>(), L"ich",
                            Quenta::CVariantValue(projectId), 0, 0);
    if (bDirtyOnly)
        where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TChild::TmpDirtyFlag>(), L"ich",
                                Quenta::CVariantValue(1), 0, 0);
}

void CDiagramSerializerInheritance::FillDiagram(Diagram::ERD::CModel& model,
                                                Quenta::Orm::XArrayResult& result,
                                                stDiagramLoaderGroupInitter& initter, bool&,
                                                CDiagramSerializerFixMissingValues&)
{
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const int baseUid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uidParentEntity"));
        const int childUid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uidChildEntity"));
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
            dynamic_cast<Diagram::ERD::CInheritance*>(model.FindObjectById(uid)) != nullptr)
            continue;
        Diagram::ERD::CTable* base = FindDiagramLineEnd(model, baseUid);
        Diagram::ERD::CTable* derived = FindDiagramLineEnd(model, childUid);
        bool created = false;
        Diagram::ERD::CInheritance* line = model.CreateInheritance(uid, base, derived, created);
        if (line == nullptr) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Can't create child Inheritance with uid [%d]", uid));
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
        line->Update();
        if (created)
            AddContextMenuItems(line);
    }
}

void CDiagramSerializerInheritance::SaveDiagramObject(Diagram::CObject* object,
                                                      TOrmObjectHolder& ormObject)
{
    auto* line = object != nullptr ? object->GetInterface<Diagram::ERD::CInheritance>() : nullptr;
    if (line == nullptr) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     "Diagram serialization - Invalid diagram object cast."));
    }
    OrmModel::TSingle<OrmModel::CInheritanceChild> child;
    child.Attach(ormObject.Get());
    if (child.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Diagram serialization - Invalid orm object cast."));
    }
    stDiagramLineValues::From(*line).WriteTo(*child);
    child->GetOwnerEntityManagerRef().Attach(child.Get());
}

void CDiagramSerializerInheritance::AddContextMenuItems(Diagram::CObject* line)
{
    if (line == nullptr)
        return;
    Diagram::IObjectContextMenu* menu = line->GetInterface<Diagram::IObjectContextMenu>();
    if (menu == nullptr)
        return;
    menu->AddNewItem(2, 37, QStringLiteral("InheritanceEdit"), QString(), 0, 0);
    if (!bReadOnly)
        menu->AddNewItem(2, 33, QStringLiteral("InheritanceRemove"), QString(), 0, 0);
    CDiagramSerializerObjectBase::AddContextMenuItems(line);
}

} // namespace Logic
