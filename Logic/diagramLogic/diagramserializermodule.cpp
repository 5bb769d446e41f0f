/*
 * Shows the modules of a project as coloured areas placed directly on the diagram root.
 * BuildLoadQuery fetches a module's name, box and colour, FillDiagram creates or refreshes the
 * areas through the shared area code, and FillAutoArranger then registers them for layout. That
 * order matters, because the arranger step looks areas up by uid and passes over rows that have
 * none. SaveDiagramObject carries an area's box values back to the stored module.
 */
#include <Logic/diagramLogic/diagramserializermodule.h>

#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializerareas.h>
#include <Logic/diagramLogic/diagramserializercells.h>
#include <Logic/diagramLogic/diagramserializerfixmissingvalues.h>
#include <Logic/diagramLogic/diagramserializerquery.h>
#include <Logic/diagramLogic/diagramserializersave.h>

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
    // These are the types loaded beneath a module. They are appended, so entries already in the
    // caller's list stay in front.
    types.push_back(Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Region>());
    types.push_back(Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Comment>());
    types.push_back(Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Entity>());
}

void CDiagramSerializerModule::BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                                              bool bDirtyOnly)
{
    builder.Select<TModule::Id>(L"m", L"id");
    builder.Select<TModule::Uid>(L"m", L"uid");
    // The project's uid serves as the parent, and FillAutoArranger uses it to place the module's
    // area under the project. FillDiagram doesn't need it to find a parent, as it creates areas on
    // the model itself.
    builder.Select<OrmModel::ProjectModel::Project::Uid>(L"p", L"uidParent");
    builder.Select<TModule::Name>(L"m", L"name");
    // FillAutoArranger reads a box from this same result, so the query has to carry these columns.
    // The dirtyFlag cell that FillDiagram reads isn't selected by name in this method and has to
    // come from the shared helpers.
    SelectDiagramBoxColumns<TModule>(builder, L"m");
    builder.Select<TModule::VisBkColor>(L"m", L"colorBg");
    builder.From<TModule>(L"m");
    builder.Join<TModule::Associations::OwnerProject>(L"p", L"m");
    // The project condition is always set, while the dirty one depends on bDirtyOnly. A load of
    // all rows therefore also brings clean modules, which FillDiagram sorts out.
    WhereDiagramProjectRows<TModule::ProjectId, TModule::TmpDirtyFlag>(builder, L"m", projectId,
                                                                       bDirtyOnly);
}

void CDiagramSerializerModule::FillDiagram(Diagram::ERD::CModel& model,
                                           Quenta::Orm::XArrayResult& result,
                                           stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                                           CDiagramSerializerFixMissingValues& fixMissing)
{
    // Gathers what sets a module apart from other areas drawn by the shared code. The name column
    // has to match the alias in BuildLoadQuery. The first callback stops the area from being moved
    // into another parent, which keeps modules on the root. The second captures this, so the
    // serializer must outlive any use of it.
    const stDiagramAreaKind kind = {
        "module",
        Diagram::ERD::ErdType::Module,
        L"name",
        Quenta::Orm::StaticTypeOf<TModule::VisBkColor>(),
        [](Diagram::ERD::CRegion& area) { area.SetReparentable(false); },
        [this](Diagram::CObject* area) { AddContextMenuItems(area); }};
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        const bool dirty = ReadDiagramBoolCell(GetDiagramCell(result, row, L"dirtyFlag"));
        // Checked before GetOrCreateChild, so a row with no usable uid never leaves an area behind
        // under a bad key.
        if (uid == 0 || uid == kDiagramNoValue) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Invalid UID object value. UID can't be NULL or 0"));
        }
        // A clean row is passed over only when its area is already drawn: a new diagram shows
        // every module.
        if (!dirty && dynamic_cast<Diagram::ERD::CRegion*>(model.FindObjectById(uid)) != nullptr)
            continue;
        bool created = false;
        // Called on the model, so a new area becomes a direct child of the root. For a uid the
        // diagram already holds, such as a dirty module that was drawn before, created stays false
        // and the existing area is refreshed.
        Diagram::ERD::CRegion* area = model.GetOrCreateChild<Diagram::ERD::CRegion>(uid, created);
        // Passes the rearrange flag and the collector of missing values along, so that this step
        // can report a need for layout back to the loader.
        FillDiagramArea(area, created, kind, *this, result, row, initter, fixMissing, bRearrange);
    }
}

void CDiagramSerializerModule::FillAutoArranger(Diagram::ERD::CModel& model,
                                                Quenta::Orm::XArrayResult& result,
                                                Area::CAreaManager& areas)
{
    // Walks the whole result, including clean rows that FillDiagram passed over, so unchanged
    // areas already in the diagram are registered with the arranger too.
    for (unsigned int row = 0; row < GetDiagramRowCount(result); ++row) {
        // The box comes from the row rather than from the drawn area; the area supplies just its
        // margin.
        const stDiagramBoxValues box = stDiagramBoxValues::Read(result, row);
        const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
        const int parentUid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uidParent"));
        auto* area = dynamic_cast<Diagram::ERD::CRegion*>(model.FindObjectById(uid));
        // A row that never got an area has nothing to place.
        if (area == nullptr)
            continue;
        // The cast drops any fraction of the margin: 7.5 would be passed as 7.
        AddDiagramAreaToArranger(areas, uid, parentUid, box,
                                 static_cast<int>(area->GetGrowMargin()), 100);
    }
}

void CDiagramSerializerModule::SaveDiagramObject(Diagram::CObject* object,
                                                 TOrmObjectHolder& ormObject)
{
    // The same box type is used for reading in FillAutoArranger, so a value added to it affects
    // both loading and saving.
    SaveDiagramValues<Diagram::ERD::CRegion, OrmModel::CModule, stDiagramBoxValues>(object,
                                                                                    ormObject);
}

void CDiagramSerializerModule::AddContextMenuItems(Diagram::CObject* area)
{
    Diagram::IObjectContextMenu* menu = MenuOf(area);
    // With no menu there is nothing to fill, and the common items are left out as well.
    if (menu == nullptr)
        return;
    menu->AddNewItem(2, 37, QStringLiteral("ModuleEdit"), QString(), 0, 0);
    // Removing changes the model, so a read-only diagram offers the edit item without this one.
    if (!bReadOnly)
        menu->AddNewItem(2, 33, QStringLiteral("ModuleRemove"), QString(), 0, 0);
    // Comes last, so the common items follow the module's own. The base class qualifier keeps the
    // method from calling itself.
    CDiagramSerializerObjectBase::AddContextMenuItems(area);
}

} // namespace Logic
