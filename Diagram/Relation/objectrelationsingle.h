#pragma once

#include <Diagram/Base/objectchildren.h>
#include <Diagram/Geometry/position.h>
#include <Diagram/Geometry/rectangle.h>
#include <Diagram/Interfaces/objecthittest.h>
#include <Diagram/Interfaces/objectselect.h>
#include <Diagram/Relation/objectrelation.h>

#include <utility>
#include <vector>

namespace Diagram {

class CObjectRelationCenter;
class CObjectRelationConnection;
class CObjectRelationConnectionHolder;

// A two-ended relation: a holder with one connection per end, a centre, and the orthogonal
// route (or, split, two stubs) recorded as segments when it is drawn.
class CObjectRelationSingle : public CObjectRelation,
                              public IObjectChildren<CObject>,
                              public IObjectSelect,
                              public IObjectHitTest
{
public:
    using TSegment = std::pair<CPosition, CPosition>;

    static constexpr double kSegmentMargin = 5.0;
    static constexpr double kHitWidth = 10.0;

    CObjectRelationSingle(CObject* source, CObject* target);
    // The relation with its centre only; SetConnections supplies the ends.
    CObjectRelationSingle();
    ~CObjectRelationSingle() override;

    void Recalculate() override;
    CObject* GetCenterObject() override;
    CRectangle Draw(CManagerDraw& manager) override;
    CRectangle GetBoundingRect() override;
    uint32_t HitTest(CHitTestInfo& info) override;

    void SetConnections(CObjectRelationConnection* source, CObjectRelationConnection* target);
    CObjectRelationConnection* GetSource() const { return m_source; }
    CObjectRelationConnection* GetTarget() const { return m_target; }
    CObjectRelationConnection* GetOtherConnection(const CObjectRelationConnection* c) const;
    CObjectRelationConnectionHolder* GetHolder() const { return m_holder; }
    CObjectRelationCenter* GetCenter() const { return m_center; }
    bool IsSplitted() const { return m_splitted; }
    void SetSplitted(bool on) { m_splitted = on; }
    double GetStubLength() const { return m_stubLength; }
    void SetStubLength(double length) { m_stubLength = length; }
    bool IsSelfRelation() const { return m_selfRelation; }
    void IncludeInBounds(const CRectangle& r) { m_bounds.Include(r); }
    const std::vector<TSegment>& GetSegments() const { return m_segments; }
    CRectangle GetBounds() const { return m_bounds; }

    CPosition GetRouteMiddle() const;
    // The two-elbow route of the ends' sides, empty when a side is missing.
    std::vector<CPosition> GetPlainRoute() const;
    // The route the line is drawn along: the planned one, else the plain one.
    std::vector<CPosition> GetRoute() const;
    // A route laid around the other boxes by the diagram's planner, with the sides it leaves
    // and enters; it stands until the planner lays another or clears it.
    void SetPlannedRoute(std::vector<CPosition> points, int32_t sourceSide, int32_t targetSide);
    void ClearPlannedRoute();
    bool HasPlannedRoute() const { return !m_plannedRoute.empty(); }
    // Where the drawn line meets the connection's box, and from which side.
    bool GetDrawnEnd(const CObjectRelationConnection* connection, CPosition& point,
                     int32_t& side) const;
    void DrawRoute(CManagerDraw& manager);
    void DrawStub(CManagerDraw& manager, CObjectRelationConnection* connection);
    void AddSegment(CManagerDraw* manager, const CPosition& from, const CPosition& to,
                    bool dashed);

private:
    CObjectRelationConnectionHolder* m_holder = nullptr;
    CObjectRelationConnection* m_source = nullptr;
    CObjectRelationConnection* m_target = nullptr;
    CObjectRelationCenter* m_center = nullptr;
    std::vector<TSegment> m_segments;
    std::vector<CPosition> m_plannedRoute;
    int32_t m_plannedSides[2] = {-1, -1};
    CRectangle m_bounds;
    bool m_recalculating = false;
    bool m_splitted = false;
    double m_stubLength = 40.0;
    bool m_selfRelation = false;
};

} // namespace Diagram
