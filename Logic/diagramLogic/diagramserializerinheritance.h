// The serializer of inheritance: one line from the base entity's table to the derived entity's.
#pragma once

#include <Logic/diagramLogic/diagramserializerline.h>

namespace Logic
{

class CDiagramSerializerInheritance : public CDiagramSerializerLine
{
public:
    explicit CDiagramSerializerInheritance(bool bReadOnly);
    ~CDiagramSerializerInheritance() override;

    void BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                        bool bDirtyOnly) override;
    // Writes the two caption positions and the centre back.
    void SaveDiagramObject(Diagram::CObject* object, TOrmObjectHolder& ormObject) override;
    const char* GetOrmTypeName() override;

    // "InheritanceEdit", "InheritanceRemove" unless read-only, then the common items.
    void AddContextMenuItems(Diagram::CObject* line);

protected:
    stLineEnds GetLineEnds() const override;
    bool IsDrawnLine(Diagram::ERD::CModel& model, int uid) override;
    Diagram::ERD::CErdRelation* CreateLine(Diagram::ERD::CModel& model, int uid,
                                           Diagram::ERD::CTable* first,
                                           Diagram::ERD::CTable* second, bool& created) override;
    const char* GetLineKindName() const override;
    void AddLineContextMenuItems(Diagram::CObject* line) override;
};

} // namespace Logic
