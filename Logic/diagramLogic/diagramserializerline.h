// The base of the serializers of lines between two tables: associations, many-to-many links and
// inheritances. One line a row, drawn between the tables of the row's two end uids; lines never
// ask for a rearrangement and have nothing loaded below them.
#pragma once

#include <Logic/diagramLogic/diagramserializerobjectbase.h>

namespace Diagram
{
namespace ERD
{
class CErdRelation;
class CTable;
} // namespace ERD
} // namespace Diagram

namespace Logic
{

class CDiagramSerializerLine : public CDiagramSerializerObjectBase
{
public:
    explicit CDiagramSerializerLine(bool bReadOnly);
    ~CDiagramSerializerLine() override;

    void FillDiagram(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                     stDiagramLoaderGroupInitter& initter, bool& bRearrange,
                     CDiagramSerializerFixMissingValues& fixMissing) override;
    void FillAutoArranger(Diagram::ERD::CModel& model, Quenta::Orm::XArrayResult& result,
                          Area::CAreaManager& areas) override;
    void GetChildTypes(TTypeList& types) override;

protected:
    // The result's columns of the first and the second end's table uid.
    struct stLineEnds {
        const wchar_t* first;
        const wchar_t* second;
    };

    virtual stLineEnds GetLineEnds() const = 0;
    // Whether the model already draws the uid as a line of this kind.
    virtual bool IsDrawnLine(Diagram::ERD::CModel& model, int uid) = 0;
    // The line of the uid between the two tables; null when it cannot be made.
    virtual Diagram::ERD::CErdRelation* CreateLine(Diagram::ERD::CModel& model, int uid,
                                                   Diagram::ERD::CTable* first,
                                                   Diagram::ERD::CTable* second, bool& created) = 0;
    // The word of "Can't create child ... with uid" for this kind.
    virtual const char* GetLineKindName() const = 0;
    // What the kind sets after the shared values, before the line is updated.
    virtual void ApplyLineRow(Diagram::ERD::CErdRelation& line,
                              const Quenta::Orm::XArrayResult& result, unsigned int row);
    // The kind's menu items, added to a line that the row created.
    virtual void AddLineContextMenuItems(Diagram::CObject* line) = 0;

    // The edit item, the remove item unless read-only, then the common items.
    void AddLineMenuItems(Diagram::CObject* line, const QString& editItem,
                          const QString& removeItem);
};

} // namespace Logic
