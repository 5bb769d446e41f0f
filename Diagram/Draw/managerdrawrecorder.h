#pragma once

#include <Diagram/Draw/objectrecorder.h>

namespace Diagram {

class IObjectDraw;
class CManagerDraw;

// The draw list of an editor: the draw interfaces of a diagram, by level, in recording order.
class CManagerDrawRecorder : public CObjectRecorder<IObjectDraw, void*>
{
public:
    // Files a draw interface under the layer of its object.
    bool Record(IObjectDraw* object);
    // Draws every visible level in ascending order through the surface.
    void DrawAll(CManagerDraw& surface);
};

} // namespace Diagram
