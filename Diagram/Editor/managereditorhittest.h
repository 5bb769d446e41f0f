#pragma once

#include <Diagram/Base/interface.h>

#include <cstdint>

namespace Diagram {

class CObject;
class CManagerEditor;
class CHitTestInfo;

// Finds the objects under a point or inside a rectangle by walking the diagram.
class IManagerEditorHitTest : public InterfaceConcrete<IManagerEditorHitTest, CManagerEditor>
{
public:
    // The context a hit-test walk shares between its functions.
    struct stHitTestContext {
        CHitTestInfo& info;
        uint32_t result;
    };

    explicit IManagerEditorHitTest(CManagerEditor* owner);
    ~IManagerEditorHitTest() override;

    uint32_t HitTest(CHitTestInfo& info);
    uint32_t HitTestFrom(CObject* object, CHitTestInfo& info, bool shallow);
    static uint32_t HitTestAreasFrom(CObject* object, CHitTestInfo& info, bool shallow);
};

} // namespace Diagram
