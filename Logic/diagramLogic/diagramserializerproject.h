// The serializer of the project row: it fills the ER diagram root and gives the layout its root
// area.
#pragma once

#include <Logic/diagramLogic/diagramserializerobjectbase.h>

namespace Logic
{

class CDiagramSerializerProject : public CDiagramSerializerObjectBase
{
public:
    explicit CDiagramSerializerProject(bool bReadOnly);
    ~CDiagramSerializerProject() override;

    void BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                        bool bDirtyOnly) override;
    void FillDiagram(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                     stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                     CDiagramSerializerFixMissingValues& fixMissing) override;
    void FillAutoArranger(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                          Area::CAreaManager& areas) override;
    void GetChildTypes(TTypeList& types) override;
    void SaveDiagramObject(Diagram::CObject* object, TOrmObjectHolder& ormObject) override;
    const char* GetOrmTypeName() override;

    // "ProjectEdit" and the common items; the project has no remove item.
    void AddContextMenuItems(Diagram::CObject* object);
};

} // namespace Logic
