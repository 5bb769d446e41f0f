/*
 * Declares a centre that gathers connections, derives its position from them in Recalculate and
 * tells its relation when it has moved.
 */
#pragma once

#include <Diagram/Geometry/rectangle.h>
#include <Diagram/Relation/objectrelationposition.h>

#include <vector>

namespace Diagram {

class CObjectRelationConnection;

// The point a relation's line passes through: the middle of its connection points.
class CObjectRelationCenter : public CObjectRelationPosition
{
public:
    CObjectRelationCenter();
    ~CObjectRelationCenter() override;

    void OnAttach() override;
    void Recalculate() override;
    void OnPositionChanged() override;

    void AddConnection(CObjectRelationConnection* connection);
    const std::vector<CObjectRelationConnection*>& GetConnections() const { return m_connections; }
    CRectangle GetConnectionBounds() const { return m_bounds; }

private:
    // Not owned: the connections are only pointed to, and must outlive their use here.
    std::vector<CObjectRelationConnection*> m_connections;
    // As of the last Recalculate; adding a connection does not change it.
    CRectangle m_bounds;
};

} // namespace Diagram
