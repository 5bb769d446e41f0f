#pragma once

#include <Diagram/Base/memberfunction.h>
#include <Diagram/Interfaces/objectdraw.h>
#include <Diagram/Interfaces/objecthittest.h>
#include <Diagram/Interfaces/objectselect.h>
#include <Diagram/Objects/objectposition.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace Diagram {

class CObjectRelationConnection;
struct stRouteObstacle;

// A positioned object that occupies an area of the diagram: drawn, selected and hit-tested
// through its own interfaces, and the target of relation connections, which it keeps per side.
class CObjectArea : public CObjectPosition,
                    public IObjectDraw,
                    public IObjectSelect,
                    public IObjectHitTest
{
public:
    // The connections on one side, ordered by their offset key along it (ties by creation).
    class CSide
    {
    public:
        explicit CSide(int32_t angle);

        int32_t GetAngle() const { return m_angle; }
        void Insert(CObjectRelationConnection* connection);
        void Resort(CObjectRelationConnection* connection);
        void Remove(CObjectRelationConnection* connection);
        uint32_t IndexOf(CObjectRelationConnection* connection) const;
        uint32_t GetCount() const { return static_cast<uint32_t>(m_order.size()); }
        // Changes whenever a connection comes, goes or moves in the order, on any side of any
        // box: a connection whose inputs are as they were then keeps the point it had.
        uint64_t GetVersion() const { return m_version; }

    private:
        using Entry = std::tuple<double, uint64_t, CObjectRelationConnection*>;
        struct stPlace {
            double key;
            // The place in the order, while the side's places are known.
            mutable uint32_t rank;
        };
        int32_t m_angle;
        std::set<Entry> m_order;
        std::map<CObjectRelationConnection*, stPlace> m_keys;
        // A box asks the place of each of its connections after every move, and most moves
        // leave the order as it was: the places are counted again only after it changed.
        mutable bool m_ranked = false;
        uint64_t m_version;
    };

    struct ConnectionLess {
        bool operator()(const CObjectRelationConnection* a,
                        const CObjectRelationConnection* b) const;
    };

    CObjectArea();
    ~CObjectArea() override;

    void ConnectNotifiers() override;
    void Destroy() override;

    // Area geometry, implemented by the rectangle object.
    virtual void ResizeByHandle(double& dx, double& dy, uint32_t handles) = 0;
    virtual void OnAreaChanged();
    virtual bool GrowToContain(CObject* child, const CPosition& shift) = 0;
    virtual int32_t GetSideForPoint(const CPosition& p) = 0;
    virtual CPosition GetPointOnSide(int32_t side, double t) = 0;
    virtual double GetOffsetAlongSide(int32_t side, const CPosition& p) = 0;
    virtual CPosition GetCenter() = 0;
    // What of the area routed lines must keep out of, in diagram coordinates; nothing by
    // default.
    virtual void CollectRouteObstacles(std::vector<stRouteObstacle>& obstacles);

    void AttachConnection(CObjectRelationConnection* connection);
    void DetachConnection(CObjectRelationConnection* connection);
    void AttachToSide(CObjectRelationConnection* connection);
    void ResortOnSide(CObjectRelationConnection* connection);
    void DetachFromSide(CObjectRelationConnection* connection);
    // Where the connection meets the area, relative to the area's anchor.
    CPosition GetConnectionPoint(CObjectRelationConnection* connection);
    void UpdateAttachedRelations();
    void UpdateAttachedRelationCenters();
    // Whether a connection came, went or moved in the order of a side since the connections'
    // points were last updated: until then, one whose own point stays moves no other.
    bool SidesChangedSinceUpdate() const { return SidesVersion() != m_updatedVersion; }
    void InvalidateAttachedRelations(uint32_t bits);
    void AdoptEnclosedSiblings();
    // In the order the connections were made.
    const std::vector<CObjectRelationConnection*>& GetAttachedConnections() const
    {
        return m_attached;
    }
    CSide* GetSide(int32_t angle) const;

    double GetGrowMargin() const { return m_growMargin; }
    void SetGrowMargin(double margin) { m_growMargin = margin; }
    bool GetNotifyAreaChanges() const { return m_notifyAreaChanges; }
    void SetNotifyAreaChanges(bool on) { m_notifyAreaChanges = on; }

protected:
    void CreateSide(int32_t angle);
    Function::CAbstract* GetAreaCallback() { return &m_areaCallback; }

private:
    // The latest version of any side: versions are drawn from one counter that only grows.
    uint64_t SidesVersion() const;

    Function::CMember<CObjectArea, void> m_areaCallback;
    std::map<uint32_t, std::unique_ptr<CSide>> m_sides;
    // Ordered by ConnectionLess, each once: the walks over them copy them before every update.
    std::vector<CObjectRelationConnection*> m_attached;
    // The sides' latest version when the connections' points were last updated; none at first.
    uint64_t m_updatedVersion = UINT64_MAX;
    bool m_notifyAreaChanges = true;
    double m_growMargin = 0.0;
};

} // namespace Diagram
