// Fills an ER diagram with the objects of one project of the model database, type by type
// through the registered serializers, and lays out and stores what has no position yet.
#pragma once

#include <Logic/diagramLogic/diagramserializercore.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnOrm/queryBuilder/xarrayresult.h>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace Area
{
class CAreaManager;
} // namespace Area

namespace Diagram
{
class CManagerEditor;
namespace ERD
{
class CModel;
} // namespace ERD
} // namespace Diagram

namespace OrmModel
{
class CProject;
} // namespace OrmModel

namespace Logic
{

class CDiagramSerializerFixMissingValues;
class CDiagramSerializerObjectBase;
struct stDiagramLoaderGroupInitter;

class CDiagramSerializerLoad : public CDiagramSerializerCore
{
public:
    struct stLoaderSettings {
        // Handed to the serializers: menus without the items that change the model.
        bool bReadOnly = true;
        bool bCenterHorizontally = false;
        bool bCenterVertically = false;
    };

    // Keeps both references: the settings are read when the diagram is arranged. Locks the
    // editor's updates until the loader ends.
    CDiagramSerializerLoad(Diagram::ERD::CModel& model, Quenta::Orm::IOrmEntityManager& manager,
                           stLoaderSettings& settings);
    // Unlocks the editor's updates, so every object changed by the load is recalculated once.
    ~CDiagramSerializerLoad() override;
    CDiagramSerializerLoad(const CDiagramSerializerLoad&) = delete;
    CDiagramSerializerLoad& operator=(const CDiagramSerializerLoad&) = delete;

    void LoadFromProjectById(long projectId);
    // An empty holder gets an empty project first.
    void LoadFromProject(OrmModel::TSingle<OrmModel::CProject> project);

    // Bit 0 centres horizontally, bit 1 vertically.
    int GetArrangeFlags() const;

protected:
    // The root type's serializer, the loader's own rather than the registry's.
    virtual std::unique_ptr<CDiagramSerializerObjectBase> CreateProjectSerializer();

    void LoadObjectsOfType(long projectId, CDiagramSerializerObjectBase* serializer,
                           bool& bRearrange, stDiagramLoaderGroupInitter& initter,
                           CDiagramSerializerFixMissingValues& fixMissing);
    Quenta::Orm::XArrayResult RunTypeQuery(long projectId, CDiagramSerializerObjectBase* serializer,
                                           bool bDirtyOnly);
    void RemoveDeletedObjects(long projectId);
    void RearrangeDiagramObjects();
    // The areas of the current load.
    Area::CAreaManager& GetAreaManager() { return *m_areaManager; }

private:
    stLoaderSettings& m_settings;
    Diagram::ERD::CModel& m_model;
    boost::shared_ptr<Area::CAreaManager> m_areaManager;
    // The editor whose updates the constructor locked, unlocked by the destructor.
    Diagram::CManagerEditor* m_pLockedEditor = nullptr;
    // A diagram that holds nothing of the project yet gets every row of every type.
    bool m_bFullLoad = false;
};

} // namespace Logic
