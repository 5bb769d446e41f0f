// The serializer of many-to-many associations: one line "A <--> B" in the junction entity's
// table.
#pragma once

#include <Logic/diagramLogic/diagramserializerobjectbase.h>

namespace Diagram
{
namespace ERD
{
class CTable;
class CTableChildManyToManyRelation;
} // namespace ERD
} // namespace Diagram

namespace Logic
{

class CDiagramSerializerManyToMany : public CDiagramSerializerObjectBase
{
public:
    explicit CDiagramSerializerManyToMany(bool bReadOnly);
    ~CDiagramSerializerManyToMany() override;

    // One row an association: the junction entity's uid and the destination names joined by
    // " <--> ".
    void BuildLoadQuery(Quenta::Orm::CQueryBuilder& builder, long projectId,
                        bool bDirtyOnly) override;
    void FillDiagram(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                     stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                     CDiagramSerializerFixMissingValues& fixMissing) override;
    void FillAutoArranger(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                          Area::CAreaManager& areas) override;
    // ManyToManyAssociationEntity.
    void GetChildTypes(TTypeList& types) override;
    // The line writes nothing back.
    void SaveDiagramObject(Diagram::CObject* object, TOrmObjectHolder& ormObject) override;
    const char* GetOrmTypeName() override;

    // The line the table's diagram holds under the uid, left where it is, or a new one in the
    // table; null when the table takes no children.
    Diagram::ERD::CTableChildManyToManyRelation*
    GetOrCreateRelationLine(Diagram::ERD::CTable* table, int uid, bool& created);
    // "ManyToManyEdit", "ManyToManyRemove" unless read-only, then the common items.
    void AddContextMenuItems(Diagram::CObject* line);
};

} // namespace Logic
