// The serializer of entities: one table box an entity, in its region or, without one, in its
// module.
#pragma once

#include <Logic/diagramLogic/diagramserializerobjectbase.h>

namespace Logic
{

class CDiagramSerializerEntity : public CDiagramSerializerObjectBase
{
public:
    explicit CDiagramSerializerEntity(bool bReadOnly);
    ~CDiagramSerializerEntity() override;

    void BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                        bool bDirtyOnly) override;
    // Tables size themselves from their contents: only the position is applied.
    void FillDiagram(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                     stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                     CDiagramSerializerFixMissingValues& fixMissing) override;
    void FillAutoArranger(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                          Area::CAreaManager& areas) override;
    // Field, Association, ManyToManyAssociation, InheritanceChild.
    void GetChildTypes(TTypeList& types) override;
    void SaveDiagramObject(Diagram::CObject* object, TOrmObjectHolder& ormObject) override;
    // Moves the entity into the module or the region held by newParent.
    void ChangeDiagramObjectParent(TOrmObjectHolder& ormObject, TOrmObjectHolder& newParent,
                                   const char* newParentType) override;
    const char* GetOrmTypeName() override;

    // "EntityEdit"; unless read-only the remove and copy items; then the common items.
    void AddContextMenuItems(Diagram::CObject* table);
};

} // namespace Logic
