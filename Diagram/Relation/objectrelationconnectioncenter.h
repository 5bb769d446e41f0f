#pragma once

#include <Diagram/Relation/objectrelationcenter.h>

#include <vector>

namespace Diagram {

// The point the connections of one holder face: the centre of the gaps between their boxes.
class CObjectRelationConnectionCenter : public CObjectRelationCenter
{
public:
    CObjectRelationConnectionCenter();
    ~CObjectRelationConnectionCenter() override;

    void Recalculate() override;
    void Destroy() override;

    void AddConnection(CObjectRelationConnection* connection);
    const std::vector<CObjectRelationConnection*>& GetHolderConnections() const
    {
        return m_holderConnections;
    }

private:
    std::vector<CObjectRelationConnection*> m_holderConnections;
};

} // namespace Diagram
