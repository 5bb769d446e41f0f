#pragma once

#include <Diagram/Relation/objectrelationposition.h>

#include <cstdint>
#include <tuple>

namespace Diagram {

class CObjectRectangle;
class CObjectRelationConnectionHolder;

// One end of a relation: attached to its box, it follows the box's absolute position plus an
// offset that puts it on the box's outline.
class CObjectRelationConnection : public CObjectRelationPosition
{
public:
    // Implemented by what hangs under a connection (captions, end symbols).
    class IChild
    {
    public:
        virtual void OnSideChanged() = 0;
    };

    explicit CObjectRelationConnection(CObject* target);
    ~CObjectRelationConnection() override;

    void Recalculate() override;
    void Destroy() override;
    void OnPositionChanged() override;
    void OnParentSet(CObject* oldParent, CObject* newParent) override;

    CObject* GetTarget() const { return m_target; }
    CObjectRectangle* GetTargetRectangle() const;
    CObjectRelationConnectionHolder* GetHolder();
    bool IsHorizontalSide() const { return GetSide() == 0 || GetSide() == 180; }
    bool IsVerticalSide() const { return GetSide() == 90 || GetSide() == 270; }
    double GetOffsetKey() const { return m_offsetKey; }
    void SetOffsetKey(double key) { m_offsetKey = key; }

    // Each answers whether something changed.
    bool UpdateSide();
    bool UpdatePosition();

    // The box goes away: the connection follows its own position from now on.
    void DetachFromTarget();

private:
    // What the last placement read and found. A box moves each of its connections again after
    // any of them moved; those whose inputs stayed keep their point without the side's work.
    // Compared exactly: the same inputs give the same point, bit for bit; none matches the
    // placement of no box.
    struct stPlacement {
        const CObjectRectangle* box = nullptr;
        const CObject* centre = nullptr;
        double centreX = 0.0, centreY = 0.0;
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        int32_t side = -1;
        uint64_t sideVersion = 0;
        double key = 0.0;
        double pointX = 0.0, pointY = 0.0;

        auto Tied() const
        {
            return std::tie(box, centre, centreX, centreY, left, top, right, bottom, side,
                            sideVersion, key, pointX, pointY);
        }
    };
    stPlacement Placement(const CObjectRectangle& box, const CObject& centre,
                          const CPosition& centrePosition, double key,
                          const CPosition& point) const;

    CObject* m_target;
    double m_offsetKey = 0.0;
    stPlacement m_placed;
    // The parent's holder interface, found once while the parent stays.
    CObjectRelationConnectionHolder* m_holder = nullptr;
    // The target's rectangle interface, found once while the target stays.
    mutable CObjectRectangle* m_targetRectangle = nullptr;
};

} // namespace Diagram
