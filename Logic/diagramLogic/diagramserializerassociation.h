// The serializer of associations: one foreign-key line from the from-entity's table to the
// to-entity's, with end symbols from the association's from-fields.
#pragma once

#include <Logic/diagramLogic/diagramserializerline.h>

namespace Logic
{

class CDiagramSerializerAssociation : public CDiagramSerializerLine
{
public:
    explicit CDiagramSerializerAssociation(bool bReadOnly);
    ~CDiagramSerializerAssociation() override;

    void BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                        bool bDirtyOnly) override;
    // Writes the two caption positions and the centre back.
    void SaveDiagramObject(Diagram::CObject* object, TOrmObjectHolder& ormObject) override;
    const char* GetOrmTypeName() override;

    // "AssociationEdit", "AssociationRemove" unless read-only, then the common items.
    void AddContextMenuItems(Diagram::CObject* line);

protected:
    stLineEnds GetLineEnds() const override;
    bool IsDrawnLine(Diagram::ERD::CModel& model, int uid) override;
    Diagram::ERD::CErdRelation* CreateLine(Diagram::ERD::CModel& model, int uid,
                                           Diagram::ERD::CTable* first,
                                           Diagram::ERD::CTable* second, bool& created) override;
    const char* GetLineKindName() const override;
    void ApplyLineRow(Diagram::ERD::CErdRelation& line, const Quenta::Orm::XArrayResult& result,
                      unsigned int row) override;
    void AddLineContextMenuItems(Diagram::CObject* line) override;
};

} // namespace Logic
