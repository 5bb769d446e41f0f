/*
 * Loads the one project row into the root of the ER diagram and writes the root's extents back.
 * The model passed in is itself the diagram object, so nothing is created here. BuildLoadQuery
 * sets the column aliases, and both FillDiagram and FillAutoArranger read the cells by these
 * names, so an alias has to be changed in all three. The row's UID serves as the id of the model
 * and of the root area alike.
 */
#include <Logic/diagramLogic/diagramserializerproject.h>

#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializerareas.h>
#include <Logic/diagramLogic/diagramserializercells.h>

#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>

#include <Diagram/AreaArranger/areamanager.h>
#include <Diagram/ERD/model.h>
#include <Diagram/Interfaces/objectcontextmenu.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

namespace
{

typedef OrmModel::ProjectModel::Project TProject;

// The extents the root area reads: NULL is taken as 0 here.
int ReadPlainInt(const Quenta::Orm::XArrayResult& result, const wchar_t* column)
{
    // Row 0 is read without a check, so the caller must have ruled out an empty result.
    // FillDiagram compares the same columns with kDiagramNoValue instead, because there a missing
    // extent must be told apart from a real 0.
    const String::CSmartString<wchar_t> cell = GetDiagramCell(result, 0, column);
    return cell.IsNull() ? 0 : ReadDiagramIntCell(cell);
}

} // namespace

CDiagramSerializerProject::CDiagramSerializerProject(bool bReadOnly)
    : CDiagramSerializerObjectBase(bReadOnly)
{
}

CDiagramSerializerProject::~CDiagramSerializerProject() = default;

const char* CDiagramSerializerProject::GetOrmTypeName()
{
    return Quenta::Orm::StaticTypeOf<TProject>();
}

void CDiagramSerializerProject::GetChildTypes(TTypeList& types)
{
    types.push_back(Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Module>());
}

void CDiagramSerializerProject::BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                                               bool)
{
    // The project row is loaded whatever its dirty flag.
    builder.Select<TProject::Id>(L"p", L"id");
    builder.Select<TProject::Uid>(L"p", L"uid");
    builder.Select<TProject::Name>(L"p", L"name");
    builder.Select<TProject::VisSizeX>(L"p", L"sizeX");
    builder.Select<TProject::VisSizeY>(L"p", L"sizeY");
    builder.Select<TProject::VisSizeX2>(L"p", L"sizeX2");
    builder.Select<TProject::VisSizeY2>(L"p", L"sizeY2");
    builder.From<TProject>(L"p");
    // The id is the only condition, because FillDiagram throws unless it gets exactly one row.
    // With a dirty-flag condition, an unchanged project would give no row and the load would fail.
    builder.GetWhereGroup().AddFieldCondition(Quenta::Orm::StaticTypeOf<TProject::Id>(), L"p",
                                              Quenta::CVariantValue(projectId), 0, 0);
}

// Reads each cell and checks the row count and the UID before it touches the model, so a row
// refused here leaves the model as it was.
void CDiagramSerializerProject::FillDiagram(Diagram::ERD::CModel& model,
                                            Quenta::Orm::XArrayResult& result,
                                            stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                                            CDiagramSerializerFixMissingValues&)
{
    const unsigned int rows = GetDiagramRowCount(result);
    if (rows != 1) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     "Invalid rows-count in XArrayResult for projet. There have to be exactly one "
                     "row, not [%d]",
                     static_cast<int>(rows)));
    }
    const int sizeX = ReadDiagramIntCell(GetDiagramCell(result, 0, L"sizeX"));
    const int sizeY = ReadDiagramIntCell(GetDiagramCell(result, 0, L"sizeY"));
    const int sizeX2 = ReadDiagramIntCell(GetDiagramCell(result, 0, L"sizeX2"));
    const int sizeY2 = ReadDiagramIntCell(GetDiagramCell(result, 0, L"sizeY2"));
    const int uid = ReadDiagramIntCell(GetDiagramCell(result, 0, L"uid"));
    const int id = ReadDiagramIntCell(GetDiagramCell(result, 0, L"id"));
    const String::CSmartString<wchar_t> name = GetDiagramCell(result, 0, L"name");
    if (uid == 0 || uid == kDiagramNoValue) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Invalid UID object value. UID can't be NULL or 0"));
    }
    // Registered before its ids change: the initter records the root under its id of now.
    initter.CheckOrAddObjtoInit(&model);
    model.SetProjectName(name.ToQString(true));
    // The diagram finds objects by UID, so that becomes the model's id. The id of the table row is
    // kept beside it as the external id and goes into the object key.
    model.SetId(uid);
    model.SetExternalId(id);
    // The qualified call runs the SetName of CObject itself, whatever the model class declares
    // under that name. It stores the object key, while the readable name was set by SetProjectName
    // above.
    model.Diagram::CObject::SetName(GetObjectKey(id));
    if (sizeX == kDiagramNoValue || sizeY == kDiagramNoValue || sizeX2 == kDiagramNoValue ||
        sizeY2 == kDiagramNoValue) {
        // One missing extent is enough to leave all four unset and ask for a new layout. The flag
        // is only raised here and never lowered, so a request made before this call survives.
        bRearrange = true;
    } else {
        model.SetExtents(sizeX, sizeY, sizeX2, sizeY2);
    }
    // A model that is filled again is already initialised, and this test keeps its menu items from
    // being added a second time.
    if (!model.IsInitialised())
        AddContextMenuItems(&model);
}

void CDiagramSerializerProject::FillAutoArranger(Diagram::ERD::CModel&,
                                                 Quenta::Orm::XArrayResult& result,
                                                 Area::CAreaManager& areas)
{
    // An empty result adds no root area and is no error here, unlike in FillDiagram.
    if (GetDiagramRowCount(result) == 0)
        return;
    const int sizeX = ReadPlainInt(result, L"sizeX");
    const int sizeY = ReadPlainInt(result, L"sizeY");
    const int sizeX2 = ReadPlainInt(result, L"sizeX2");
    const int sizeY2 = ReadPlainInt(result, L"sizeY2");
    const int uid = ReadDiagramIntCell(GetDiagramCell(result, 0, L"uid"));
    static const QRectEx kNoMargins(0, 0, 0, 0);
    // The first two extents are stored with the opposite sign of the coordinates, so they are
    // negated. Extents 100, 50, 300 and 200 give the rectangle arguments -100, -50, 300, 200 and
    // the position -100, -50.
    Area::CArea* root = areas.AddArea(uid, 0, QRectEx(-sizeX, -sizeY, sizeX2, sizeY2), kNoMargins,
                                      QPointEx(-sizeX, -sizeY), kNoMargins);
    // The modules directly below the project are packed into bins, not set in a grid.
    areas.SetPackChildren(root);
}

void CDiagramSerializerProject::SaveDiagramObject(Diagram::CObject* object,
                                                  TOrmObjectHolder& ormObject)
{
    // A null object and an object of another kind both end as a null rectangle, so the one check
    // below covers both.
    Diagram::CObjectRectangle* rectangle =
        object != nullptr ? object->GetInterface<Diagram::CObjectRectangle>() : nullptr;
    if (rectangle == nullptr) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     "Diagram serialization - Invalid diagram object cast."));
    }
    OrmModel::TSingle<OrmModel::CProject> project;
    project.Attach(ormObject.Get());
    if (project.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Diagram serialization - Invalid orm object cast."));
    }
    // Only the extents are written, as the project row is loaded without position columns. This is
    // why SaveDiagramValues, which calls WriteTo, is not used here.
    stDiagramBoxValues::From(*rectangle).WriteExtentsTo(*project);
    project->GetOwnerEntityManagerRef().Attach(project.Get());
}

// The base method of this name is not virtual, so a call through a base pointer adds only the
// common items. FillDiagram reaches this version because it calls it from within the class.
void CDiagramSerializerProject::AddContextMenuItems(Diagram::CObject* object)
{
    Diagram::IObjectContextMenu* menu = MenuOf(object);
    if (menu == nullptr)
        return;
    menu->AddNewItem(2, 37, QStringLiteral("ProjectEdit"), QString(), 0, 0);
    CDiagramSerializerObjectBase::AddContextMenuItems(object);
}

} // namespace Logic
