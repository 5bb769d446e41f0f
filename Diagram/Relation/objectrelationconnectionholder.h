#pragma once

#include <Diagram/Base/objectchildren.h>
#include <Diagram/Relation/objectrelationconnection.h>

#include <cstdint>

namespace Diagram {

class CObjectRelationConnectionCenter;

// Keeps the connections of a relation and the connection centre they face.
class CObjectRelationConnectionHolder : public CObject,
                                        public IObjectChildren<CObjectRelationConnection>,
                                        public IObjectChildren<CObjectRelationPosition>
{
public:
    CObjectRelationConnectionHolder();
    ~CObjectRelationConnectionHolder() override;

    void Recalculate() override;
    void Destroy() override;

    CObjectRelationConnection* CreateConnection(CObject* target);
    CObjectRelationConnectionCenter* GetConnectionCenter() const { return m_connectionCenter; }
    CObjectRelationConnection* GetConnectionAt(int32_t index) const;
    // Called by the centre when it is destroyed: connections that are not destroyed yet must
    // not reach it any more.
    void ForgetConnectionCenter(const CObjectRelationConnectionCenter* center);

private:
    CObjectRelationConnectionCenter* m_connectionCenter;
};

} // namespace Diagram
