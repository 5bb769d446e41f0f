#include <Logic/diagramLogic/diagramserializerentity.h>

#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializerareaparent.h>
#include <Logic/diagramLogic/diagramserializerareas.h>
#include <Logic/diagramLogic/diagramserializercells.h>
#include <Logic/diagramLogic/diagramserializerquery.h>
#include <Logic/diagramLogic/diagramserializersave.h>

#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/regiontags.h>

#include <Diagram/AreaArranger/areamanager.h>
#include <Diagram/Base/objectgetorcreatechild.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/region.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablesymbolassociative.h>
#include <Diagram/Interfaces/objectcontextmenu.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnCore/qnCommon/exception.h>

namespace Logic
{

namespace
{

typedef OrmModel::ProjectModel::Entity TEntity;

} // namespace

CDiagramSerializerEntity::CDiagramSerializerEntity(bool bReadOnly)
    : CDiagramSerializerObjectBase(bReadOnly)
{
}

CDiagramSerializerEntity::~CDiagramSerializerEntity() = default;

const char* CDiagramSerializerEntity::GetOrmTypeName()
{
    return Quenta::Orm::StaticTypeOf<TEntity>();
}

void CDiagramSerializerEntity::GetChildTypes(TTypeList& types)
{
    typedef OrmModel::ProjectModel PM;
    types.push_back(Quenta::Orm::StaticTypeOf<PM::Field>());
    types.push_back(Quenta::Orm::StaticTypeOf<PM::Association>());
    types.push_back(Quenta::Orm::StaticTypeOf<PM::ManyToManyAssociation>());
    types.push_back(Quenta::Orm::StaticTypeOf<PM::InheritanceChild>());
}

void CDiagramSerializerEntity::BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                                              bool bDirtyOnly)
{
    builder.Select<TEntity::Id>(L"e", L"id");
    builder.Select<TEntity::Uid>(L"e", L"uid");
    builder.Select<OrmModel::ProjectModel::Module::Uid>(L"m", L"uidParent");
    builder.Select<OrmModel::ProjectModel::Region::Uid>(L"r", L"uidParent2");
    builder.Select<TEntity::Name>(L"e", L"name");
    SelectDiagramBoxColumns<TEntity>(builder, L"e");
    builder.From<TEntity>(L"e");
    builder.Join<TEntity::Associations::Module>(L"m", L"e");
    builder.Join<TEntity::Associations::Region>(L"r", L"e");
    WhereDiagramProjectRows<TEntity::OwnerProjectId, TEntity::TmpDirtyFlag>(builder, L"e",
                                                                            projectId, bDirtyOnly);
}

void CDiagramSerializerEntity::FillDiagram(Diagram::ERD::CModel& model,
                                           Quenta::Orm::XArrayResult& result,
                                           stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                                           CDiagramSerializerFixMissingValues&)
{
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const int parentUid = ReadDiagramAreaParentUid(result, row, L"uidParent");
        const int positionX = ReadDiagramIntCell(GetDiagramCell(result, row, L"positionX"));
        const int positionY = ReadDiagramIntCell(GetDiagramCell(result, row, L"positionY"));
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        const int id = ReadDiagramIntCell(GetDiagramCell(result, row, L"id"));
        const bool dirty = ReadDiagramBoolCell(GetDiagramCell(result, row, L"dirtyFlag"));
        const String::CSmartString<wchar_t> name = GetDiagramCell(result, row, L"name");
        if (uid == 0 || uid == kDiagramNoValue) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Invalid UID object value. UID can't be NULL or 0"));
        }
        // A clean row is passed over only when its table is already drawn.
        if (!dirty && dynamic_cast<Diagram::ERD::CTable*>(model.FindObjectById(uid)) != nullptr)
            continue;
        auto* parent = dynamic_cast<Diagram::ERD::CRegion*>(model.FindObjectById(parentUid));
        if (parent == nullptr) {
            QN_THROW(Quenta::exception(true)
                     << Quenta::MakeErrorMessage("Invalid parent object UUID [%d]", parentUid));
        }
        bool created = false;
        Diagram::ERD::CTable* table = parent->GetOrCreateChild<Diagram::ERD::CTable>(uid, created);
        if (table == nullptr) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Error while getting/creating model object [Entity] with uid [%d]", uid));
        }
        initter.CheckOrAddObjtoInit(table);
        table->RemoveSymbols<Diagram::ERD::CTableSymbolAssociative>();
        table->SetId(uid);
        table->SetExternalId(id);
        table->Diagram::CObject::SetName(GetObjectKey(id));
        table->SetName(name.ToQString(true));
        table->SetNotifyAreaChanges(false);
        const bool hasPosition = positionX != kDiagramNoValue && positionY != kDiagramNoValue;
        if (hasPosition)
            table->SetPosition(positionX, positionY);
        table->Update();
        if (created)
            AddContextMenuItems(table);
        if (!hasPosition)
            bRearrange = true;
    }
}

void CDiagramSerializerEntity::FillAutoArranger(Diagram::ERD::CModel& model,
                                                Quenta::Orm::XArrayResult& result,
                                                Area::CAreaManager& areas)
{
    static const QRectEx kNoMargins(0, 0, 0, 0);
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const int parentUid = ReadDiagramAreaParentUid(result, row, L"uidParent");
        stDiagramBoxValues box = stDiagramBoxValues::Read(result, row);
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        auto* table = dynamic_cast<Diagram::ERD::CTable*>(model.FindObjectById(uid));
        // A row that never got a table has nothing to place.
        if (table == nullptr)
            continue;
        const int m = static_cast<int>(table->GetGrowMargin());
        const QRectEx outer(m, m, m, m);
        if (!box.HasPosition() || !box.HasExtents()) {
            // Stored sizes are used only all together; else the table's own size counts.
            table->Layout();
            box.TakeExtents(*table);
        }
        if (!box.HasPosition()) {
            const Diagram::CSizeQuarto& size = table->GetSize();
            areas.AddAreaWithAnchor(uid, parentUid, DiagramValueToInt(size.GetHorizontal()),
                                    DiagramValueToInt(size.GetVertical()), outer,
                                    QPointEx(-box.sizeX, -box.sizeY), kNoMargins);
        } else {
            areas.AddArea(uid, parentUid,
                          QRectEx(box.positionX - box.sizeX, box.positionY - box.sizeY,
                                  box.positionX + box.sizeX2, box.positionY + box.sizeY2),
                          outer, QPointEx(-box.sizeX, -box.sizeY), kNoMargins);
        }
    }
}

void CDiagramSerializerEntity::SaveDiagramObject(Diagram::CObject* object,
                                                 TOrmObjectHolder& ormObject)
{
    SaveDiagramValues<Diagram::CObjectRectangle, OrmModel::CEntity, stDiagramBoxValues>(object,
                                                                                        ormObject);
}

void CDiagramSerializerEntity::ChangeDiagramObjectParent(TOrmObjectHolder& ormObject,
                                                         TOrmObjectHolder& newParent,
                                                         const char* newParentType)
{
    MoveDiagramObjectToArea<OrmModel::CEntity>(ormObject, newParent, newParentType);
}

void CDiagramSerializerEntity::AddContextMenuItems(Diagram::CObject* table)
{
    Diagram::IObjectContextMenu* menu = MenuOf(table);
    if (menu == nullptr)
        return;
    menu->AddNewItem(2, 37, QStringLiteral("EntityEdit"), QString(), 0, 0);
    if (!bReadOnly) {
        menu->AddNewItem(2, 33, QStringLiteral("EntityRemove"), QString(), 0, 0);
        menu->AddNewItem(4, 35, QStringLiteral("EntityCopyName"),
                         QStringLiteral("EntityCopyNameMulti"), 3, 1);
        menu->AddNewItem(4, 35, QStringLiteral("EntityCopyFieldNames"),
                         QStringLiteral("EntityCopyFieldNames"), 4, 3);
    }
    CDiagramSerializerObjectBase::AddContextMenuItems(table);
}

} // namespace Logic
