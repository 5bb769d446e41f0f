/*
 * Converts between the position cells of a row and a drawn line, in both directions. Read and
 * ApplyTo bring three positions from the result to the line, while From and WriteTo carry them
 * back as six integers. Both ways use the no-value marker for an undefined position.
 */
#include <Logic/diagramLogic/diagramserializerlines.h>

#include <Logic/diagramLogic/diagramserializercells.h>

#include <Diagram/ERD/erdrelation.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/table.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

namespace
{

Diagram::CPosition ReadPosition(const Quenta::Orm::XArrayResult& result, unsigned int row,
                                const wchar_t* xColumn, const wchar_t* yColumn)
{
    const int x = ReadDiagramIntCell(GetDiagramCell(result, row, xColumn));
    const int y = ReadDiagramIntCell(GetDiagramCell(result, row, yColumn));
    // One missing half is enough: x = 40 without a y gives the undefined position, not a point at
    // (40, 0).
    if (x == kDiagramNoValue || y == kDiagramNoValue)
        return Diagram::CPosition::Undefined;
    return Diagram::CPosition(x, y);
}

void WritePair(const Diagram::CPosition& position, int* pair)
{
    if (position != Diagram::CPosition::Undefined) {
        pair[0] = DiagramValueToInt(position.GetX());
        pair[1] = DiagramValueToInt(position.GetY());
    } else {
        pair[0] = kDiagramNoValue;
        pair[1] = kDiagramNoValue;
    }
}

} // namespace

stDiagramLinePositions stDiagramLinePositions::Read(const Quenta::Orm::XArrayResult& result,
                                                    unsigned int row)
{
    stDiagramLinePositions positions;
    positions.caption1 = ReadPosition(result, row, L"captionPosX", L"captionPosY");
    positions.caption2 = ReadPosition(result, row, L"captionPosX2", L"captionPosY2");
    positions.center = ReadPosition(result, row, L"centerPosX", L"centerPosY");
    return positions;
}

void stDiagramLinePositions::ApplyTo(Diagram::ERD::CErdRelation& line) const
{
    line.SetCaptionPosition(caption1);
    line.SetSecondCaptionPosition(caption2);
    line.SetCenterPosition(center);
}

stDiagramLineValues stDiagramLineValues::From(Diagram::ERD::CErdRelation& line)
{
    stDiagramLineValues result;
    WritePair(line.GetCaptionPosition(), result.values);
    // Each pair takes two slots, so the second caption starts at index 2 and the centre at 4, the
    // order in which WriteTo hands them to the setters.
    WritePair(line.GetSecondCaptionPosition(), result.values + 2);
    WritePair(line.GetCenterPosition(), result.values + 4);
    return result;
}

Diagram::ERD::CTable* FindDiagramLineEnd(Diagram::ERD::CModel& model, int uid)
{
    // A null from the lookup passes through the cast as null, so an unknown uid and the uid of an
    // object that is no table end in the same exception.
    auto* table = dynamic_cast<Diagram::ERD::CTable*>(model.FindObjectById(uid));
    if (table == nullptr) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Invalid parent object UUID [%d]", uid));
    }
    return table;
}

} // namespace Logic
