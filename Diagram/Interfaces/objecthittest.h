#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Geometry/position.h>

#include <cstdint>

namespace Diagram {

class CObject;
class CHitTestInfo;

// Answers the editor's hit tests; 1 means hit.
class IObjectHitTest : public InterfaceConcrete<IObjectHitTest, CObject>
{
public:
    enum : uint32_t {
        HitObject = 0x1,
        HitMove = 0x2,
        HitResize = 0x4,
        HitLeft = 0x8,
        HitTop = 0x10,
        HitRight = 0x20,
        HitBottom = 0x40,
    };

    explicit IObjectHitTest(CObject* owner);
    ~IObjectHitTest() override;

    virtual uint32_t HitTest(CHitTestInfo& info) = 0;

    // Whether p lies in the rectangle spanned by a and b, grown by max(width / 2, 1).
    static bool HitTestSegment(const CPosition& a, const CPosition& b, const CPosition& p,
                               double width);
};

} // namespace Diagram
