// What the serializers of lines between tables share: the caption and centre positions of a
// row, and the six values written back from a line.
#pragma once

#include <Diagram/Geometry/position.h>

#include <qnOrm/queryBuilder/xarrayresult.h>

namespace Diagram
{
namespace ERD
{
class CErdRelation;
class CModel;
class CTable;
} // namespace ERD
} // namespace Diagram

namespace Logic
{

struct stDiagramLinePositions {
    Diagram::CPosition caption1;
    Diagram::CPosition caption2;
    Diagram::CPosition center;

    // "captionPosX"/"captionPosY", "captionPosX2"/"captionPosY2" and "centerPosX"/"centerPosY";
    // a pair with a missing value is the undefined position.
    static stDiagramLinePositions Read(const Quenta::Orm::XArrayResult& result, unsigned int row);
    // The first caption goes to the box of the line's current split state, so the split flag is
    // set before.
    void ApplyTo(Diagram::ERD::CErdRelation& line) const;
};

// The line's first caption, second caption and centre as x, y pairs truncated toward zero; an
// undefined position gives the no-value marker for both values.
struct stDiagramLineValues {
    int values[6];

    static stDiagramLineValues From(Diagram::ERD::CErdRelation& line);
    // Every kind of line row carries the same six visual columns with the same setters.
    template <class TOrmObject>
    void WriteTo(TOrmObject& object) const
    {
        object.SetVisCaption1PositionX(values[0]);
        object.SetVisCaption1PositionY(values[1]);
        object.SetVisCaption2PositionX(values[2]);
        object.SetVisCaption2PositionY(values[3]);
        object.SetVisCenterPositionX(values[4]);
        object.SetVisCenterPositionY(values[5]);
    }
};

// The table a line ends at; throws when the uid names no table of the model.
Diagram::ERD::CTable* FindDiagramLineEnd(Diagram::ERD::CModel& model, int uid);

} // namespace Logic
