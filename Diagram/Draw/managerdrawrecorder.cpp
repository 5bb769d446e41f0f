/*
 * Files draw interfaces under the layer of their owning object and replays them to a surface,
 * lowest layer first.
 */
#include <Diagram/Draw/managerdrawrecorder.h>

#include <Diagram/Base/object.h>
#include <Diagram/Draw/managerdraw.h>
#include <Diagram/Interfaces/objectdraw.h>

namespace Diagram {

bool CManagerDrawRecorder::Record(IObjectDraw* object)
{
    if (!object)
        return false;
    // Without a primary owner the interface goes to level 0.
    CObject* owner = object->GetPrimaryOwner();
    return CObjectRecorder::Record(object, owner ? owner->GetLayer() : 0);
}

void CManagerDrawRecorder::DrawAll(CManagerDraw& surface)
{
    for (const auto& level : GetLevels()) {
        // Hidden levels stay recorded, so showing one again needs no new recording.
        if (IsLevelHidden(level.first))
            continue;
        for (const auto& record : level.second) {
            surface.BeginObject(record.object);
            record.object->DrawObject(surface);
            surface.EndObject(record.object);
        }
    }
}

} // namespace Diagram
