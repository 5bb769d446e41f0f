// What the serializers of module and region areas share: the visual values of a row, the area
// colour with its write-back, the area filled from its row, and the area handed to the arranger.
#pragma once

#include <qnOrm/queryBuilder/xarrayresult.h>

#include <QtGui/QColor>

#include <cstdint>
#include <functional>

namespace Area
{
class CAreaManager;
} // namespace Area

namespace Diagram
{
class CObject;
class CObjectPosition;
class CObjectRectangle;
namespace ERD
{
class CRegion;
} // namespace ERD
} // namespace Diagram

namespace Logic
{

class CDiagramSerializerFixMissingValues;
class CDiagramSerializerObjectBase;
struct stDiagramLoaderGroupInitter;

// Position and extents of a boxed object's row; each may be the no-value marker.
struct stDiagramBoxValues {
    int positionX;
    int positionY;
    int sizeX;
    int sizeY;
    int sizeX2;
    int sizeY2;

    // Reads "positionX", "positionY", "sizeX", "sizeY", "sizeX2" and "sizeY2".
    static stDiagramBoxValues Read(const Quenta::Orm::XArrayResult& result, unsigned int row);
    bool HasPosition() const;
    bool HasExtents() const;
    bool IsComplete() const { return HasPosition() && HasExtents(); }
    // Sets what the row holds: the position when both values are there, the extents when all
    // four are.
    void ApplyTo(Diagram::CObjectRectangle& object) const;
    // The object's current position and extents.
    static stDiagramBoxValues From(const Diagram::CObjectRectangle& object);
    // Replaces the extents by the object's current size.
    void TakeExtents(const Diagram::CObjectRectangle& object);
    // Every boxed row carries the same visual columns with the same setters.
    template <class TOrmObject>
    void WriteTo(TOrmObject& object) const
    {
        object.SetVisPositionX(positionX);
        object.SetVisPositionY(positionY);
        WriteExtentsTo(object);
    }
    template <class TOrmObject>
    void WriteExtentsTo(TOrmObject& object) const
    {
        object.SetVisSizeX(sizeX);
        object.SetVisSizeY(sizeY);
        object.SetVisSizeX2(sizeX2);
        object.SetVisSizeY2(sizeY2);
    }
};

// The uid of the area a row lies in: the region's ("uidParent2") when the row has one, else the
// module's from moduleColumn.
int ReadDiagramAreaParentUid(const Quenta::Orm::XArrayResult& result, unsigned int row,
                             const wchar_t* moduleColumn);

// The stored colour with its alpha dropped; a missing one becomes a random group colour,
// recorded for the row's column (the static type of its tag) as its 32-bit ARGB text.
QColor ResolveDiagramAreaColor(std::uint32_t stored, const char* columnStaticType, int rowId,
                               CDiagramSerializerFixMissingValues& fixMissing);

// What tells the module and region areas apart when they are filled from their rows.
struct stDiagramAreaKind {
    // The kind in "Error while getting/creating model object [kind] with uid [uid]".
    const char* name;
    int typeCode;
    // "name" of a module, "caption" of a region.
    const wchar_t* captionColumn;
    // The static type of the colour column's tag, for a missing colour's record.
    const char* colorColumnType;
    // Set between the caption and the colour.
    std::function<void(Diagram::ERD::CRegion&)> applyOwn;
    // The serializer's menu items for an area that the row created.
    std::function<void(Diagram::CObject*)> addMenuItems;
};

// Fills the area found or created for the row ("uid", "id", the caption, "colorBg" and the box
// values) and sets bRearrange when the box is incomplete; throws for a null area.
void FillDiagramArea(Diagram::ERD::CRegion* area, bool created, const stDiagramAreaKind& kind,
                     CDiagramSerializerObjectBase& serializer,
                     const Quenta::Orm::XArrayResult& result, unsigned int row,
                     stDiagramLoaderGroupInitter& initter,
                     CDiagramSerializerFixMissingValues& fixMissing, bool& bRearrange);

// Hands a module or region area to the arranger: placed when the row has its position and
// extents, else waiting, with defaultSize for a missing width or height. Outer margins are the
// area's grow margin, inner margins leave 20 for the caption.
void AddDiagramAreaToArranger(Area::CAreaManager& areas, int uid, int parentUid,
                              const stDiagramBoxValues& box, int margin, int defaultSize);

} // namespace Logic
