// The serializer of the links of many-to-many associations: a foreign-key line from the
// junction entity's table to each destination entity's table.
#pragma once

#include <Logic/diagramLogic/diagramserializerobjectbase.h>

namespace Logic
{

class CDiagramSerializerManyToManyAssociation : public CDiagramSerializerObjectBase
{
public:
    explicit CDiagramSerializerManyToManyAssociation(bool bReadOnly);
    ~CDiagramSerializerManyToManyAssociation() override;

    void BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                        bool bDirtyOnly) override;
    // Lines never ask for a rearrangement.
    void FillDiagram(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                     stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                     CDiagramSerializerFixMissingValues& fixMissing) override;
    void FillAutoArranger(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                          Area::CAreaManager& areas) override;
    void GetChildTypes(TTypeList& types) override;
    // Writes the two caption positions and the centre back.
    void SaveDiagramObject(Diagram::CObject* object, TOrmObjectHolder& ormObject) override;
    const char* GetOrmTypeName() override;

    // "ManyToManyEntityEdit", "ManyToManyEntityRemove" unless read-only, then the common items.
    void AddContextMenuItems(Diagram::CObject* line);
};

} // namespace Logic
