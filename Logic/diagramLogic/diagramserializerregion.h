// The serializer of regions: coloured areas inside a module or inside another region.
#pragma once

#include <Logic/diagramLogic/diagramserializerobjectbase.h>

namespace Logic
{

class CDiagramSerializerRegion : public CDiagramSerializerObjectBase
{
public:
    explicit CDiagramSerializerRegion(bool bReadOnly);
    ~CDiagramSerializerRegion() override;

    void BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                        bool bDirtyOnly) override;
    // Places a region after its owner region whatever their row order.
    void FillDiagram(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                     stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                     CDiagramSerializerFixMissingValues& fixMissing) override;
    void FillAutoArranger(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                          Area::CAreaManager& areas) override;
    void GetChildTypes(TTypeList& types) override;
    void SaveDiagramObject(Diagram::CObject* object, TOrmObjectHolder& ormObject) override;
    // Moves the region into the module or the region held by newParent.
    void ChangeDiagramObjectParent(TOrmObjectHolder& ormObject, TOrmObjectHolder& newParent,
                                   const char* newParentType) override;
    const char* GetOrmTypeName() override;

    // "RegionEdit", "RegionRemove" unless read-only, then the common items.
    void AddContextMenuItems(Diagram::CObject* area);
};

} // namespace Logic
