// The serializer of modules: one coloured area a module, directly on the diagram root.
#pragma once

#include <Logic/diagramLogic/diagramserializerobjectbase.h>

namespace Logic
{

class CDiagramSerializerModule : public CDiagramSerializerObjectBase
{
public:
    explicit CDiagramSerializerModule(bool bReadOnly);
    ~CDiagramSerializerModule() override;

    void BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                        bool bDirtyOnly) override;
    void FillDiagram(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                     stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                     CDiagramSerializerFixMissingValues& fixMissing) override;
    void FillAutoArranger(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                          Area::CAreaManager& areas) override;
    // Region, Comment, Entity.
    void GetChildTypes(TTypeList& types) override;
    void SaveDiagramObject(Diagram::CObject* object, TOrmObjectHolder& ormObject) override;
    const char* GetOrmTypeName() override;

    // "ModuleEdit", "ModuleRemove" unless read-only, then the common items.
    void AddContextMenuItems(Diagram::CObject* area);
};

} // namespace Logic
