/*
 * Brings a project's rows into the diagram model, type by type, and then tidies the drawing.
 * LoadFromProjectById starts at the project serializer; LoadObjectsOfType queries and fills a
 * type, clears its dirty flags and descends into its child types. The whole recursion shares one
 * rearrange flag, one initter and one collector of missing values. Once the rows are in, the
 * collected values are written, deleted objects leave the model, changed areas are placed and
 * saved, and the objects are initialised. The editor's updates are bracketed by the loader's
 * lifetime, from constructor to destructor.
 */
#include <Logic/diagramLogic/diagramserializerload.h>

#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramobjecttypetranslator.h>
#include <Logic/diagramLogic/diagramserializercells.h>
#include <Logic/diagramLogic/diagramserializerfixmissingvalues.h>
#include <Logic/diagramLogic/diagramserializerobjectbase.h>
#include <Logic/diagramLogic/diagramserializerproject.h>

#include <OrmModel/Behaviors/roottypeshelper.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositorydeletedobject.h>
#include <OrmModel/projectModel/repositoryproject.h>

#include <Diagram/AreaArranger/areamanager.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditorupdate.h>
#include <Diagram/ERD/erdrelation.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>
#include <Diagram/Objects/objectrectangle.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnTranslation/translation.h>

#include <algorithm>
#include <list>
#include <set>
#include <utility>
#include <vector>

namespace Logic
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

void TraceStatus(const WString& text)
{
    Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), "status", L"%ts",
                                 text.c_str());
}

// Walks up the parents starting at the object itself, so an object is within itself; null is
// within nothing.
bool IsWithin(const Diagram::CObject* object, const Diagram::CObject* root)
{
    for (; object != nullptr; object = object->GetParent()) {
        if (object == root)
            return true;
    }
    return false;
}

// A line cannot stay without one of its tables: the lines that start or end in the subtree go
// before it does, so that nothing later updates a line whose table is gone.
void RemoveAttachedLines(Diagram::ERD::CModel& model, const Diagram::CObject* root)
{
    std::vector<Diagram::CObject*> lines;
    for (Diagram::CObjectRelation* relation : model.GetRelations().GetChildren()) {
        auto* line = dynamic_cast<Diagram::ERD::CErdRelation*>(relation);
        // A line inside the subtree is left out here, because it goes with the root's own
        // hierarchy.
        if (line != nullptr && !IsWithin(line, root) &&
            (IsWithin(line->GetSourceTable(), root) || IsWithin(line->GetTargetTable(), root)))
            lines.push_back(line);
    }
    // Removal waits until the walk over the relations is done, so their list is not changed while
    // it is being iterated.
    for (Diagram::CObject* line : lines)
        line->RemoveHierarchy();
}

// Keeps the model objects of the arranged areas in memory, loaded with one query a type, so
// that saving each object finds it without a query of its own.
struct stDiagramObjectsPreloader {
    stDiagramObjectsPreloader(Diagram::ERD::CModel& model, Quenta::Orm::IOrmEntityManager& manager)
        : m_model(model), m_manager(manager)
    {
    }

    // Five areas, three of one type and two of another, end in two GetObjectsByUids calls.
    void Preload(const std::vector<Area::CArea*>& areas)
    {
        // By the interned type name, which the model's maps compare by address; in the order
        // the types are first met.
        std::vector<std::pair<const char*, std::set<int>>> uidsByType;
        for (const Area::CArea* area : areas) {
            Diagram::CObject* object = m_model.FindObjectById(area->id);
            // Reported when the area is placed.
            if (object == nullptr)
                continue;
            const char* typeName =
                CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(object->GetTypeCode());
            auto group = std::find_if(uidsByType.begin(), uidsByType.end(),
                                      [typeName](const auto& g) { return g.first == typeName; });
            if (group == uidsByType.end())
                group = uidsByType.insert(uidsByType.end(), {typeName, std::set<int>()});
            group->second.insert(area->id);
        }
        for (const auto& group : uidsByType) {
            // The containers stay in holder for the preloader's lifetime, so the preloader has to
            // live until the last object is saved.
            holder.push_back(OrmModel::FetchRepository<OrmModel::CProjectRepository>(m_manager)
                                 .GetObjectsByUids(group.first, group.second));
        }
    }

    std::vector<Quenta::Orm::COrmObjectCollectionContainer> holder;

private:
    Diagram::ERD::CModel& m_model;
    Quenta::Orm::IOrmEntityManager& m_manager;
};

} // namespace

CDiagramSerializerLoad::CDiagramSerializerLoad(Diagram::ERD::CModel& model,
                                               Quenta::Orm::IOrmEntityManager& manager,
                                               stLoaderSettings& settings)
    : CDiagramSerializerCore(manager, settings.bReadOnly), m_settings(settings), m_model(model),
      m_areaManager(new Area::CAreaManager)
{
    // The editor is remembered only when the first LockUpdates call was made, so the destructor
    // makes the matching call in just that case.
    Diagram::CManagerEditor* editor = m_model.GetEditor();
    if (editor != nullptr && editor->GetUpdate() != nullptr) {
        editor->GetUpdate()->LockUpdates(false);
        m_pLockedEditor = editor;
    }
    TraceStatus(QN_TRANSLATE(L"Loading diagram objects"));
}

CDiagramSerializerLoad::~CDiagramSerializerLoad()
{
    // A destructor also runs during stack unwinding, so the matching call is made after a load
    // that threw as well.
    if (m_pLockedEditor != nullptr) {
        TraceStatus(QN_TRANSLATE(L"Updating all diagram objects"));
        m_pLockedEditor->GetUpdate()->LockUpdates(true);
        m_pLockedEditor->ForwardToActiveWidget(2);
    }
    m_areaManager.reset();
}

int CDiagramSerializerLoad::GetArrangeFlags() const
{
    int flags = 0;
    if (m_settings.bCenterHorizontally)
        flags |= Area::CAreaManager::CenterHorizontally;
    if (m_settings.bCenterVertically)
        flags |= Area::CAreaManager::CenterVertically;
    return flags;
}

std::unique_ptr<CDiagramSerializerObjectBase> CDiagramSerializerLoad::CreateProjectSerializer()
{
    return std::unique_ptr<CDiagramSerializerObjectBase>(
        new CDiagramSerializerProject(m_bReadOnly));
}

void CDiagramSerializerLoad::LoadFromProject(OrmModel::TSingle<OrmModel::CProject> project)
{
    // The handle is filled before the id is read through it, as an empty one has no project to
    // ask.
    project.CreateIfEmpty();
    LoadFromProjectById(project->GetId());
}

void CDiagramSerializerLoad::LoadFromProjectById(long projectId)
{
    // The project serializer gives the diagram root the project's id: a root without it shows
    // nothing of this project yet, so the clean rows are needed as much as the dirty ones.
    m_bFullLoad = m_model.GetId() == -1 || m_model.GetExternalId() != projectId;
    // Passed by reference through the whole recursion: once a serializer turns it on, the types
    // loaded after that are queried in full.
    bool bRearrange = false;
    stDiagramLoaderGroupInitter initter;
    CDiagramSerializerFixMissingValues fixMissing(m_entityManager);
    std::unique_ptr<CDiagramSerializerObjectBase> project = CreateProjectSerializer();

    LoadObjectsOfType(projectId, project.get(), bRearrange, initter, fixMissing);
    fixMissing.Apply();
    RemoveDeletedObjects(projectId);
    if (bRearrange) {
        TraceStatus(QN_TRANSLATE(L"Rearranging diagram objects"));
        RearrangeDiagramObjects();
    }
    // Comes after the rearrangement, so the objects are initialised at the places they were given;
    // a model without an editor skips it.
    if (m_model.GetEditor() != nullptr) {
        TraceStatus(QN_TRANSLATE(L"Initializing all diagram objects"));
        initter.InitializeAll();
    }
}

// Fills a type before its child types, because a child row, such as a field's, looks its parent up
// in the model and throws when it is absent. The arranger is filled on the way back, so the child
// types offer their areas before the parent type does.
void CDiagramSerializerLoad::LoadObjectsOfType(long projectId,
                                               CDiagramSerializerObjectBase* serializer,
                                               bool& bRearrange,
                                               stDiagramLoaderGroupInitter& initter,
                                               CDiagramSerializerFixMissingValues& fixMissing)
{
    const WString rootType =
        CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(serializer->GetOrmTypeName());
    Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), "status",
                                 L"Loading diagram objects [%ts]", rootType.c_str());

    // The state on entry is kept, because FillDiagram and the child types may turn bRearrange on
    // later. With the flag off and no full load the query takes dirty rows only; either of them
    // being on makes it a full query.
    const bool bWasOn = bRearrange;
    const bool bDirtyOnly = !bWasOn && !m_bFullLoad;
    Quenta::Orm::XArrayResult result = RunTypeQuery(projectId, serializer, bDirtyOnly);
    // The flags are cleared after the fill, so an exception in FillDiagram leaves them set and the
    // rows still count as dirty for the next load.
    if (GetDiagramRowCount(result) > 0) {
        serializer->FillDiagram(m_model, result, initter, bRearrange, fixMissing);
        serializer->ClearDirtyFlags(m_entityManager, projectId);
    }

    CDiagramSerializerObjectBase::TTypeList childTypes;
    serializer->GetChildTypes(childTypes);
    for (auto child = childTypes.begin(); child != childTypes.end(); ++child) {
        CDiagramSerializerObjectBase* childSerializer = GetSerializerForObject(*child);
        // A change across the call tells that something in the child's subtree has asked for the
        // rearrangement.
        const bool bBefore = bRearrange;
        LoadObjectsOfType(projectId, childSerializer, bRearrange, initter, fixMissing);
        if (bBefore == bRearrange)
            continue;
        // The earlier siblings were loaded dirty-only: this type and its subtree run again in
        // full, once for each of them, so the arranger sees all their rows.
        for (auto earlier = childTypes.begin(); earlier != child; ++earlier)
            LoadObjectsOfType(projectId, serializer, bRearrange, initter, fixMissing);
    }

    if (bRearrange) {
        // FillDiagram could do with the dirty rows, but the arranger needs the clean ones too, so
        // a dirty-only result is replaced by a full one. If 2 of 30 rows were dirty, the first
        // result holds 2 rows and this one 30.
        if (bDirtyOnly)
            result = RunTypeQuery(projectId, serializer, false);
        serializer->FillAutoArranger(m_model, result, *m_areaManager);
    }
}

Quenta::Orm::XArrayResult CDiagramSerializerLoad::RunTypeQuery(
    long projectId, CDiagramSerializerObjectBase* serializer, bool bDirtyOnly)
{
    Quenta::Orm::CQueryBuilder builder = m_entityManager.CreateQueryBuilder();
    serializer->BuildLoadQuery(builder, projectId, bDirtyOnly);
    return builder.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit);
}

void CDiagramSerializerLoad::RemoveDeletedObjects(long projectId)
{
    std::list<int> uids;
    OrmModel::FetchRepository<OrmModel::CDeletedObjectRepository>(m_entityManager)
        .TakeDeletedObjectUids(uids, projectId);
    // Each uid is looked up in its own turn, since an object may already have gone with the
    // hierarchy of an earlier one; null then means that nothing is left to do.
    for (int uid : uids) {
        // The diagram root is the project itself, never one of its deleted objects.
        Diagram::CObject* object = m_model.FindObjectById(uid);
        if (object == nullptr || object == &m_model)
            continue;
        RemoveAttachedLines(m_model, object);
        object->RemoveHierarchy();
    }
}

void CDiagramSerializerLoad::RearrangeDiagramObjects()
{
    m_areaManager->Arrange(nullptr, GetArrangeFlags());
    const std::vector<Area::CArea*> areas = m_areaManager->GetChangedAreas();

    stDiagramObjectsPreloader preloader(m_model, m_entityManager);
    preloader.Preload(areas);
    CDiagramSerializerCore saver(m_entityManager);

    for (const Area::CArea* area : areas) {
        const QRectEx& outer = area->outerMargins;
        // The area includes its outer margins and the object's box does not. An area from 100 to
        // 300 with margins of 10 on both sides gives a box from 110 to 290.
        const int boxLeft = area->left + outer.left;
        const int boxTop = area->top + outer.top;
        const int boxRight = area->right - outer.right;
        const int boxBottom = area->bottom - outer.bottom;
        const double offsetX = area->offset.x;
        const double offsetY = area->offset.y;

        // The root is tested by its id first, as the model itself may be one of the arranged
        // areas.
        Diagram::CObject* object =
            m_model.GetId() == area->id ? &m_model : m_model.FindObjectById(area->id);
        if (object == nullptr) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Integrity error, object with uuid [%d] is null",
                         static_cast<int>(area->id)));
        }
        auto* rectangle = object->GetInterface<Diagram::CObjectRectangle>();
        if (rectangle == nullptr) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         "Diagram integrity error, cant convert object to CObjectRectange"));
        }
        const double x = boxLeft - offsetX;
        const double y = boxTop - offsetY;
        rectangle->SetPosition(x, y);
        rectangle->SetExtents(-offsetX, -offsetY, boxRight - x, boxBottom - y);
        saver.SaveDiagramObject(object);
    }
    // One flush after the loop covers all the saved objects; an exception inside the loop leaves
    // before reaching it.
    m_entityManager.Flush();
}

} // namespace Logic
