#include <Logic/diagramLogic/diagramserializermodule.h>

#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializerareas.h>
#include <Logic/diagramLogic/diagramserializercells.h>
#include <Logic/diagramLogic/diagramserializerfixmissingvalues.h>

#include <OrmModel/projectModel/module.h>
#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/schema/regiontags.h>

#include <Diagram/AreaArranger/areamanager.h>
#include <Diagram/Base/objectgetorcreatechild.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/region.h>
#include <Diagram/Interfaces/objectcontextmenu.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

namespace
{

typedef OrmModel::ProjectModel::Module TModule;

} // namespace

CDiagramSerializerModule::CDiagramSerializerModule(bool bReadOnly)
    : CDiagramSerializerObjectBase(bReadOnly)
{
}

CDiagramSerializerModule::~CDiagramSerializerModule() = default;

const char* CDiagramSerializerModule::GetOrmTypeName()
{
    return Quenta::Orm::StaticTypeOf<TModule>();
}

void CDiagramSerializerModule::GetChildTypes(TTypeList& types)
{
    types.push_back(Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Region>());
    types.push_back(Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Comment>());
    types.push_back(Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Entity>());
}

void CDiagramSerializerModule::BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                                              bool bDirtyOnly)
{
    builder.Select<TModule::Id>(L"m", L"id");
    builder.Select<TModule::Uid>(L"m", L"uid");
    builder.Select<OrmModel::ProjectModel::Project::Uid>(L"p", L"uidParent");
    builder.Select<TModule::Name>(L"m", L"name");
    builder.Select<TModule::VisSizeX>(L"m", L"sizeX");
    builder.Select<TModule::VisSizeY>(L"m", L"sizeY");
    builder.Select<TModule::VisSizeX2>(L"m", L"sizeX2");
    builder.Select<TModule::VisSizeY2>(L"m", L"sizeY2");
    builder.Select<TModule::VisPositionX>(L"m", L"positionX");
    builder.Select<TModule::VisPositionY>(L"m", L"positionY");
    builder.Select<TModule::VisBkColor>(L"m", L"colorBg");
    builder.Select<TModule::TmpDirtyFlag>(L"m", L"dirtyFlag");
    builder.From<TModule>(L"m");
    builder.Join<TModule::Associations::OwnerProject>(L"p", L"m");
    Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TModule::ProjectId>(), L"m",
                            Quenta::CVariantValue(projectId), 0, 0);
    if (bDirtyOnly)
        where.AddFieldCondition(Quenta::Orm::StaticTypeOf<TModule::TmpDirtyFlag>(), L"m",
                                Quenta::CVariantValue(1), 0, 0);
}

void CDiagramSerializerModule::FillDiagram(Diagram::ERD::CModel& model,
                                           Quenta::Orm::XArrayResult& result,
                                           stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                                           CDiagramSerializerFixMissingValues& fixMissing)
{
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const stDiagramBoxValues box = stDiagramBoxValues::Read(result, row);
        const std::uint32_t color = ReadDiagramColorCell(GetDiagramCell(result, row, L"colorBg"));
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        const int id = ReadDiagramIntCell(GetDiagramCell(result, row, L"id"));
        const bool dirty = ReadDiagramBoolCell(GetDiagramCell(result, row, L"dirtyFlag"));
        const String::CSmartString<wchar_t> name = GetDiagramCell(result, row, L"name");
        if (uid == 0 || uid == kDiagramNoValue) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Invalid UID object value. UID can't be NULL or 0"));
        }
        // A clean row is passed over only when its area is already drawn: a new diagram shows
        // every module.
        if (!dirty && dynamic_cast<Diagram::ERD::CRegion*>(model.FindObjectById(uid)) != nullptr)
            continue;
        bool created = false;
        Diagram::ERD::CRegion* area = model.GetOrCreateChild<Diagram::ERD::CRegion>(uid, created);
        if (area == nullptr) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Error while getting/creating model object [module] with uid [%d]", uid));
        }
        initter.CheckOrAddObjtoInit(area);
        area->SetTypeCode(Diagram::ERD::ErdType::Module);
        area->SetId(uid);
        area->SetExternalId(id);
        area->Diagram::CObject::SetName(GetObjectKey(id));
        area->SetName(name.ToQString(true));
        area->SetReparentable(false);
        area->SetColor(ResolveDiagramAreaColor(
            color, Quenta::Orm::StaticTypeOf<TModule::VisBkColor>(), id, fixMissing));
        box.ApplyTo(*area);
        area->Update();
        if (created)
            AddContextMenuItems(area);
        if (!box.IsComplete())
            bRearrange = true;
    }
}

void CDiagramSerializerModule::FillAutoArranger(Diagram::ERD::CModel& model,
                                                Quenta::Orm::XArrayResult& result,
                                                Area::CAreaManager& areas)
{
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const stDiagramBoxValues box = stDiagramBoxValues::Read(result, row);
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        const int parentUid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uidParent"));
        auto* area = dynamic_cast<Diagram::ERD::CRegion*>(model.FindObjectById(uid));
        // A row that never got an area has nothing to place.
        if (area == nullptr)
            continue;
        AddDiagramAreaToArranger(areas, uid, parentUid, box,
                                 static_cast<int>(area->GetGrowMargin()), 100);
    }
}

void CDiagramSerializerModule::SaveDiagramObject(Diagram::CObject* object,
                                                 TOrmObjectHolder& ormObject)
{
    auto* area = object != nullptr ? object->GetInterface<Diagram::ERD::CRegion>() : nullptr;
    if (area == nullptr) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     "Diagram serialization - Invalid diagram object cast."));
    }
    OrmModel::TSingle<OrmModel::CModule> module;
    module.Attach(ormObject.Get());
    if (module.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Diagram serialization - Invalid orm object cast."));
    }
    stDiagramBoxValues::From(*area).WriteTo(*module);
    module->GetOwnerEntityManagerRef().Attach(module.Get());
}

void CDiagramSerializerModule::AddContextMenuItems(Diagram::CObject* area)
{
    if (area == nullptr)
        return;
    Diagram::IObjectContextMenu* menu = area->GetInterface<Diagram::IObjectContextMenu>();
    if (menu == nullptr)
        return;
    menu->AddNewItem(2, 37, QStringLiteral("ModuleEdit"), QString(), 0, 0);
    if (!bReadOnly)
        menu->AddNewItem(2, 33, QStringLiteral("ModuleRemove"), QString(), 0, 0);
    CDiagramSerializerObjectBase::AddContextMenuItems(area);
}

} // namespace Logic
