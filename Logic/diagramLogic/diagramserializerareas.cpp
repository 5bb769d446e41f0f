/*
 * Carries module and region areas between load-query rows, diagram objects and the arranger.
 * stDiagramBoxValues holds a position and the extents on its four sides; FillDiagramArea reads one
 * from a row and applies it to the area along with names and colour, while
 * AddDiagramAreaToArranger turns such a box into a placed rectangle or a waiting one. SQL NULL
 * travels as a marker value, which decides what is set, whether a colour is generated and whether
 * a rearrangement is requested. From and TakeExtents go the other way, from object to box.
 */
#include <Logic/diagramLogic/diagramserializerareas.h>

#include <Logic/diagramLogic/diagramcolors.h>
#include <Logic/diagramLogic/diagramloadergroupinitter.h>
#include <Logic/diagramLogic/diagramserializercells.h>
#include <Logic/diagramLogic/diagramserializerfixmissingvalues.h>
#include <Logic/diagramLogic/diagramserializerobjectbase.h>

#include <Diagram/AreaArranger/areamanager.h>
#include <Diagram/ERD/region.h>
#include <Diagram/Objects/objectrectangle.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

stDiagramBoxValues stDiagramBoxValues::Read(const Quenta::Orm::XArrayResult& result,
                                            unsigned int row)
{
    // The fields have no default values, so every one must be assigned here. A column the result
    // lacks reads as the marker too, just like a NULL cell.
    stDiagramBoxValues box;
    box.positionX = ReadDiagramIntCell(GetDiagramCell(result, row, L"positionX"));
    box.positionY = ReadDiagramIntCell(GetDiagramCell(result, row, L"positionY"));
    box.sizeX = ReadDiagramIntCell(GetDiagramCell(result, row, L"sizeX"));
    box.sizeY = ReadDiagramIntCell(GetDiagramCell(result, row, L"sizeY"));
    box.sizeX2 = ReadDiagramIntCell(GetDiagramCell(result, row, L"sizeX2"));
    box.sizeY2 = ReadDiagramIntCell(GetDiagramCell(result, row, L"sizeY2"));
    return box;
}

bool stDiagramBoxValues::HasPosition() const
{
    // Compares with the marker, not with 0, because 0 is a valid coordinate; an empty cell also
    // reads as 0 and counts as present.
    return positionX != kDiagramNoValue && positionY != kDiagramNoValue;
}

bool stDiagramBoxValues::HasExtents() const
{
    return sizeX != kDiagramNoValue && sizeY != kDiagramNoValue && sizeX2 != kDiagramNoValue &&
           sizeY2 != kDiagramNoValue;
}

void stDiagramBoxValues::ApplyTo(Diagram::CObjectRectangle& object) const
{
    // Position and extents are applied independently: a row with a position but only three extents
    // moves the object and leaves its size alone.
    if (HasPosition())
        object.SetPosition(positionX, positionY);
    if (HasExtents())
        object.SetExtents(sizeX, sizeY, sizeX2, sizeY2);
}

stDiagramBoxValues stDiagramBoxValues::From(const Diagram::CObjectRectangle& object)
{
    const Diagram::CPosition position = object.GetPosition();
    stDiagramBoxValues box;
    box.positionX = DiagramValueToInt(position.GetX());
    box.positionY = DiagramValueToInt(position.GetY());
    box.TakeExtents(object);
    return box;
}

void stDiagramBoxValues::TakeExtents(const Diagram::CObjectRectangle& object)
{
    const Diagram::CSizeQuarto& size = object.GetSize();
    sizeX = DiagramValueToInt(size.GetLeft());
    sizeY = DiagramValueToInt(size.GetTop());
    sizeX2 = DiagramValueToInt(size.GetRight());
    sizeY2 = DiagramValueToInt(size.GetBottom());
}

int ReadDiagramAreaParentUid(const Quenta::Orm::XArrayResult& result, unsigned int row,
                             const wchar_t* moduleColumn)
{
    // The region is tried first because a row may name both, and the region is the nearer parent.
    // When both cells are NULL, the marker itself is returned as the uid.
    const int region = ReadDiagramIntCell(GetDiagramCell(result, row, L"uidParent2"));
    if (region != kDiagramNoValue)
        return region;
    return ReadDiagramIntCell(GetDiagramCell(result, row, moduleColumn));
}

QColor ResolveDiagramAreaColor(std::uint32_t stored, const char* columnStaticType, int rowId,
                               CDiagramSerializerFixMissingValues& fixMissing)
{
    QColor color;
    // Only the exact marker counts as missing. An empty cell reads as 0 and therefore gives black,
    // not a random colour.
    if (stored == kDiagramNoColor) {
        MakeRandomGroupColor(color);
        fixMissing.AddValue(columnStaticType, rowId,
                            ColorValueToText(static_cast<std::uint32_t>(color.rgba())));
    } else {
        // The top byte is forced to ff, so 3368601 (0x00336699) becomes the opaque 0xff336699.
        color = QColor::fromRgb(static_cast<QRgb>(stored) | 0xff000000u);
    }
    return color;
}

void AddDiagramAreaToArranger(Area::CAreaManager& areas, int uid, int parentUid,
                              const stDiagramBoxValues& box, int margin, int defaultSize)
{
    const QRectEx outer(margin, margin, margin, margin);
    // Room for the caption tab.
    const QRectEx inner(0, 20, 0, 0);
    // Extents are distances from the position, so they are subtracted on the left and top and
    // added on the right and bottom. Position (100, 50) with extents 40, 30, 60, 70 passes the
    // edges 60, 20, 160, 120 and the offset (-40, -30).
    if (box.IsComplete()) {
        areas.AddArea(uid, parentUid,
                      QRectEx(box.positionX - box.sizeX, box.positionY - box.sizeY,
                              box.positionX + box.sizeX2, box.positionY + box.sizeY2),
                      outer, QPointEx(-box.sizeX, -box.sizeY), inner);
        return;
    }
    // Width and height fall back separately. Extents 40 and 60 give width 100 and offset -40; if
    // either is missing, the width is defaultSize and the offset 0. A position without full
    // extents is not passed on.
    int width = defaultSize;
    int offsetX = 0;
    if (box.sizeX != kDiagramNoValue && box.sizeX2 != kDiagramNoValue) {
        width = box.sizeX + box.sizeX2;
        offsetX = -box.sizeX;
    }
    int height = defaultSize;
    int offsetY = 0;
    if (box.sizeY != kDiagramNoValue && box.sizeY2 != kDiagramNoValue) {
        height = box.sizeY + box.sizeY2;
        offsetY = -box.sizeY;
    }
    areas.AddAreaWithAnchor(uid, parentUid, width, height, outer, QPointEx(offsetX, offsetY),
                            inner);
}

void FillDiagramArea(Diagram::ERD::CRegion* area, bool created, const stDiagramAreaKind& kind,
                     CDiagramSerializerObjectBase& serializer,
                     const Quenta::Orm::XArrayResult& result, unsigned int row,
                     stDiagramLoaderGroupInitter& initter,
                     CDiagramSerializerFixMissingValues& fixMissing, bool& bRearrange)
{
    // Read ahead of the null check so that the error can name the uid.
    const int uid = ReadDiagramIntCell(GetDiagramCell(result, row, L"uid"));
    if (area == nullptr) {
        QN_THROW(
            Quenta::exception(true) << Quenta::MakeErrorMessage(
                "Error while getting/creating model object [%s] with uid [%d]", kind.name, uid));
    }
    const stDiagramBoxValues box = stDiagramBoxValues::Read(result, row);
    const std::uint32_t color = ReadDiagramColorCell(GetDiagramCell(result, row, L"colorBg"));
    const int id = ReadDiagramIntCell(GetDiagramCell(result, row, L"id"));
    const String::CSmartString<wchar_t> caption = GetDiagramCell(result, row, kind.captionColumn);
    initter.CheckOrAddObjtoInit(area);
    area->SetTypeCode(kind.typeCode);
    area->SetId(uid);
    area->SetExternalId(id);
    // The qualified call gives the base class's name the serializer's key for this id; the
    // unqualified call after it sets the visible caption.
    area->Diagram::CObject::SetName(serializer.GetObjectKey(id));
    area->SetName(caption.ToQString(true));
    if (kind.applyOwn)
        kind.applyOwn(*area);
    area->SetColor(ResolveDiagramAreaColor(color, kind.colorColumnType, id, fixMissing));
    box.ApplyTo(*area);
    area->Update();
    // Limited to new areas, so that loading a row again does not add the same items twice. Both
    // callbacks are optional and tested first, since calling an empty std::function throws.
    if (created && kind.addMenuItems)
        kind.addMenuItems(area);
    // The flag is only ever raised, so one variable can be passed along for many rows and keeps an
    // earlier request.
    if (!box.IsComplete())
        bRearrange = true;
}

} // namespace Logic
