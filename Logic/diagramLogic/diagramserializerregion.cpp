/*
 * Draws regions as nested areas, hands their boxes to the layout, and writes size, position and
 * parent back to the model objects. A parent is looked up in the diagram by UID and must be a
 * Diagram::ERD::CRegion, so the areas that hold the outermost regions have to be drawn before
 * FillDiagram runs. FillAutoArranger reads margins from the drawn regions and therefore comes
 * after FillDiagram. ChangeDiagramObjectParent changes only the links between model objects and
 * does not move anything in the diagram.
 */
#include <Logic/diagramLogic/diagramserializerregion.h>

#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializerareas.h>
#include <Logic/diagramLogic/diagramserializercells.h>
#include <Logic/diagramLogic/diagramserializerfixmissingvalues.h>
#include <Logic/diagramLogic/diagramserializerquery.h>
#include <Logic/diagramLogic/diagramserializersave.h>

#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/regiontags.h>

#include <Diagram/AreaArranger/areamanager.h>
#include <Diagram/Base/objectgetorcreatechild.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/region.h>
#include <Diagram/Interfaces/objectcontextmenu.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnCore/qnCommon/exception.h>

#include <vector>

namespace Logic
{

namespace
{

typedef OrmModel::ProjectModel::Region TRegion;

// Links the region to the module and to the module's project.
void LinkToModule(OrmModel::CRegion& region, OrmModel::TSingle<OrmModel::CModule> module)
{
    if (module.IsEmpty())
        module.Attach(new OrmModel::CModule);
    // The project is taken from the module so that the two links agree. It matters for loading
    // too, because the load query and ClearDirtyFlags pick the rows by their project column.
    region.SetOwnerProject(module->GetOwnerProject(false));
    region.SetModule(module);
}

} // namespace

CDiagramSerializerRegion::CDiagramSerializerRegion(bool bReadOnly)
    : CDiagramSerializerObjectBase(bReadOnly)
{
}

CDiagramSerializerRegion::~CDiagramSerializerRegion() = default;

const char* CDiagramSerializerRegion::GetOrmTypeName()
{
    return Quenta::Orm::StaticTypeOf<TRegion>();
}

// Regions nest only in their own type here, and one query loads all levels of them, so no further
// type is named.
void CDiagramSerializerRegion::GetChildTypes(TTypeList&) {}

void CDiagramSerializerRegion::BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                                              bool bDirtyOnly)
{
    builder.Select<TRegion::Id>(L"r", L"id");
    builder.Select<TRegion::Uid>(L"r", L"uid");
    // Two possible parents are selected for a row: the UID of the module as uidParent and the UID
    // of the outer region as uidParent2.
    builder.Select<OrmModel::ProjectModel::Module::Uid>(L"m", L"uidParent");
    builder.Select<TRegion::Uid>(L"rp", L"uidParent2");
    builder.Select<TRegion::Caption>(L"r", L"caption");
    SelectDiagramBoxColumns<TRegion>(builder, L"r");
    builder.Select<TRegion::VisBkColor>(L"r", L"colorBg");
    builder.From<TRegion>(L"r");
    builder.Join<TRegion::Associations::Module>(L"m", L"r");
    builder.Join<TRegion::Associations::OwnerRegion>(L"rp", L"r");
    // With bDirtyOnly the result can hold a region without its parent's row. FillDiagram then
    // depends on the parent being in the diagram from an earlier load.
    WhereDiagramProjectRows<TRegion::OwnerProjectId, TRegion::TmpDirtyFlag>(builder, L"r",
                                                                            projectId, bDirtyOnly);
    // Outer regions first as far as ids allow; FillDiagram does not rely on it.
    builder.OrderBy<TRegion::RegionId>(L"r", 1, Quenta::Orm::DataTypes::enmDataTypeNone);
}

void CDiagramSerializerRegion::FillDiagram(Diagram::ERD::CModel& model,
                                           Quenta::Orm::XArrayResult& result,
                                           stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                                           CDiagramSerializerFixMissingValues& fixMissing)
{
    // Rows whose parent area is not drawn yet wait for a later pass: re-parenting can give a
    // region a smaller id than its owner.
    std::vector<unsigned int> pending;
    // Tells the shared FillDiagramArea what is special about regions. The values are matched to
    // the fields by position, so their order must follow the struct. The last callback captures
    // this object in order to call the region's own AddContextMenuItems.
    const stDiagramAreaKind kind = {
        "Region",
        Diagram::ERD::ErdType::Region,
        L"caption",
        Quenta::Orm::StaticTypeOf<TRegion::VisBkColor>(),
        [](Diagram::ERD::CRegion& area) { area.SetMinimumSize(50.0, 50.0); },
        [this](Diagram::CObject* area) { AddContextMenuItems(area); }};
    // The first loop only collects row numbers and creates nothing, so an invalid UID in any row
    // throws before the diagram is changed.
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        if (uid == 0 || uid == kDiagramNoValue) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Invalid UID object value. UID can't be NULL or 0"));
        }
        const bool dirty = ReadDiagramBoolCell(GetDiagramCell(result, row, L"dirtyFlag"));
        // An unchanged region is skipped only if it is already drawn. On a first load nothing is
        // drawn yet, so clean rows are collected as well.
        if (!dirty && dynamic_cast<Diagram::ERD::CRegion*>(model.FindObjectById(uid)) != nullptr)
            continue;
        pending.push_back(row);
    }
    // Each pass places the rows whose parent is drawn by then. If row 0 is region A inside B and
    // row 1 is B inside a drawn module, the first pass leaves A waiting and creates B, and the
    // second pass creates A.
    while (!pending.empty()) {
        std::vector<unsigned int> waiting;
        for (unsigned int row : pending) {
            const int parentUid = ReadDiagramAreaParentUid(result, row, L"uidParent");
            auto* parent = dynamic_cast<Diagram::ERD::CRegion*>(model.FindObjectById(parentUid));
            if (parent == nullptr) {
                waiting.push_back(row);
                continue;
            }
            const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
            bool created = false;
            Diagram::ERD::CRegion* area =
                parent->GetOrCreateChild<Diagram::ERD::CRegion>(uid, created);
            FillDiagramArea(area, created, kind, *this, result, row, initter, fixMissing,
                            bRearrange);
        }
        // A pass that placed nothing cannot be followed by a better one: a parent is missing, or
        // regions own each other in a circle. Throwing here also guarantees that the loop ends,
        // since every other pass shortens the list. Regions placed in earlier passes stay in the
        // diagram.
        if (waiting.size() == pending.size()) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Invalid region parent. uuid not found [%d]",
                         ReadDiagramAreaParentUid(result, waiting.front(), L"uidParent")));
        }
        pending.swap(waiting);
    }
}

void CDiagramSerializerRegion::FillAutoArranger(Diagram::ERD::CModel& model,
                                                Quenta::Orm::XArrayResult& result,
                                                Area::CAreaManager& areas)
{
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const stDiagramBoxValues box = stDiagramBoxValues::Read(result, row);
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        // The grow margin comes from the drawn region, not from the row, so a row without a drawn
        // region is left out of the layout.
        auto* area = dynamic_cast<Diagram::ERD::CRegion*>(model.FindObjectById(uid));
        if (area == nullptr)
            continue;
        AddDiagramAreaToArranger(areas, uid, ReadDiagramAreaParentUid(result, row, L"uidParent"),
                                 box, static_cast<int>(area->GetGrowMargin()), 50);
    }
}

void CDiagramSerializerRegion::SaveDiagramObject(Diagram::CObject* object,
                                                 TOrmObjectHolder& ormObject)
{
    // A region has a position as well as extents, so the shared write-back is used with the whole
    // box, where the project saves its extents only.
    SaveDiagramValues<Diagram::ERD::CRegion, OrmModel::CRegion, stDiagramBoxValues>(object,
                                                                                    ormObject);
}

void CDiagramSerializerRegion::ChangeDiagramObjectParent(TOrmObjectHolder& ormObject,
                                                         TOrmObjectHolder& newParent,
                                                         const char* newParentType)
{
    OrmModel::TSingle<OrmModel::CRegion> region;
    region.Attach(ormObject.Get());
    if (region.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Diagram serialization - Invalid orm object cast."));
    }
    // The type tags are compared by address, so the caller has to pass the pointer from
    // StaticTypeOf and not a copy of its text.
    if (newParentType == Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Module>()) {
        OrmModel::TSingle<OrmModel::CModule> module;
        module.Attach(newParent.Get());
        LinkToModule(*region, module);
        // Without this the region would keep its former outer region although it now lies directly
        // in the module.
        region->SetOwnerRegion(OrmModel::TSingle<OrmModel::CRegion>());
    } else if (newParentType == Quenta::Orm::StaticTypeOf<TRegion>()) {
        OrmModel::TSingle<OrmModel::CRegion> owner;
        owner.Attach(newParent.Get());
        // The module is taken from the new owner region. Moving a region from module A into a
        // region S of module B thus gives it S as owner, B as module and B's project.
        LinkToModule(*region, owner->GetModule(false));
        region->SetOwnerRegion(owner);
    } else {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Unknown parent object in DiagramEntitySerializer"));
    }
    // Queues the relinked region for the next flush. An unknown parent type has thrown before this
    // point, so it queues nothing.
    region->GetOwnerEntityManagerRef().Attach(region.Get());
}

void CDiagramSerializerRegion::AddContextMenuItems(Diagram::CObject* area)
{
    Diagram::IObjectContextMenu* menu = MenuOf(area);
    if (menu == nullptr)
        return;
    menu->AddNewItem(2, 37, QStringLiteral("RegionEdit"), QString(), 0, 0);
    if (!bReadOnly)
        menu->AddNewItem(2, 33, QStringLiteral("RegionRemove"), QString(), 0, 0);
    // The class name is needed because this method hides the base method of the same name; without
    // it the method would call itself without end.
    CDiagramSerializerObjectBase::AddContextMenuItems(area);
}

} // namespace Logic
