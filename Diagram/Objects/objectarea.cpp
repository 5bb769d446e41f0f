#include <Diagram/Objects/objectarea.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/objectchildrenbase.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditorhittest.h>
#include <Diagram/Interfaces/hittestinfo.h>
#include <Diagram/Objects/objectrectangle.h>
#include <Diagram/Relation/objectrelation.h>
#include <Diagram/Relation/objectrelationconnection.h>
#include <Diagram/Routing/routeobstacle.h>

#include <algorithm>
#include <atomic>

namespace Diagram {

namespace
{

// One count for every side, so that a side made anew never shows the version of an old one.
uint64_t NextSideVersion()
{
    static std::atomic<uint64_t> s_versions{0};
    return s_versions.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

bool CObjectArea::ConnectionLess::operator()(const CObjectRelationConnection* a,
                                             const CObjectRelationConnection* b) const
{
    return a->GetSerial() < b->GetSerial();
}

CObjectArea::CSide::CSide(int32_t angle) : m_angle(angle), m_version(NextSideVersion()) {}

void CObjectArea::CSide::Insert(CObjectRelationConnection* connection)
{
    Remove(connection);
    const double key = connection->GetOffsetKey();
    m_order.insert(Entry(key, connection->GetSerial(), connection));
    m_keys[connection] = stPlace{key, 0};
    m_ranked = false;
    m_version = NextSideVersion();
}

void CObjectArea::CSide::Resort(CObjectRelationConnection* connection)
{
    auto it = m_keys.find(connection);
    // A connection keeps its place while its key stays: the order is by key, then creation.
    if (it != m_keys.end() && !(it->second.key == connection->GetOffsetKey()))
        Insert(connection);
}

void CObjectArea::CSide::Remove(CObjectRelationConnection* connection)
{
    auto it = m_keys.find(connection);
    if (it == m_keys.end())
        return;
    m_order.erase(Entry(it->second.key, connection->GetSerial(), connection));
    m_keys.erase(it);
    m_ranked = false;
    m_version = NextSideVersion();
}

uint32_t CObjectArea::CSide::IndexOf(CObjectRelationConnection* connection) const
{
    auto it = m_keys.find(connection);
    if (it == m_keys.end())
        return 0;
    if (!m_ranked) {
        uint32_t rank = 0;
        for (const Entry& e : m_order)
            m_keys.find(std::get<2>(e))->second.rank = rank++;
        m_ranked = true;
    }
    return it->second.rank;
}

CObjectArea::CObjectArea()
    : IObjectDraw(this), IObjectSelect(this), IObjectHitTest(this),
      m_areaCallback(this, &CObjectArea::OnAreaChanged)
{
}

CObjectArea::~CObjectArea() = default;

void CObjectArea::ConnectNotifiers() { CObjectPosition::ConnectNotifiers(); }

void CObjectArea::Destroy()
{
    const auto attached = m_attached;
    for (CObjectRelationConnection* connection : attached)
        connection->DetachFromTarget();
    m_attached.clear();
    CObjectPosition::Destroy();
}

void CObjectArea::CreateSide(int32_t angle)
{
    m_sides[static_cast<uint32_t>(angle)] = std::make_unique<CSide>(angle);
}

CObjectArea::CSide* CObjectArea::GetSide(int32_t angle) const
{
    if (angle < 0)
        return nullptr;
    auto it = m_sides.find(static_cast<uint32_t>(angle));
    return it == m_sides.end() ? nullptr : it->second.get();
}

void CObjectArea::CollectRouteObstacles(std::vector<stRouteObstacle>&) {}

void CObjectArea::OnAreaChanged()
{
    IObjectDraw::Invalidate(RepaintLastDrawn | RepaintBounds);
    // A resized box moves the points of its relation ends even when its anchor stays.
    if (!IsDestroying())
        UpdateAttachedRelations();
    if (IsDestroying() || !IsNotifyEnabled() || !m_notifyAreaChanges)
        return;
    if (CManagerEditor* editor = GetEditor())
        editor->FireObjectSizeChanged(GetNotifyTarget());
}

void CObjectArea::AttachConnection(CObjectRelationConnection* connection)
{
    if (!connection)
        return;
    auto it = std::lower_bound(m_attached.begin(), m_attached.end(), connection, ConnectionLess());
    if (it == m_attached.end() || ConnectionLess()(connection, *it))
        m_attached.insert(it, connection);
}

void CObjectArea::DetachConnection(CObjectRelationConnection* connection)
{
    if (!connection)
        return;
    auto it = std::lower_bound(m_attached.begin(), m_attached.end(), connection, ConnectionLess());
    if (it != m_attached.end() && !ConnectionLess()(connection, *it))
        m_attached.erase(it);
    DetachFromSide(connection);
}

void CObjectArea::AttachToSide(CObjectRelationConnection* connection)
{
    if (CSide* side = GetSide(connection->GetSide()))
        side->Insert(connection);
}

void CObjectArea::ResortOnSide(CObjectRelationConnection* connection)
{
    if (CSide* side = GetSide(connection->GetSide()))
        side->Resort(connection);
}

void CObjectArea::DetachFromSide(CObjectRelationConnection* connection)
{
    if (CSide* side = GetSide(connection->GetSide()))
        side->Remove(connection);
}

CPosition CObjectArea::GetConnectionPoint(CObjectRelationConnection* connection)
{
    CSide* side = GetSide(connection->GetSide());
    if (!side)
        return CPosition(0, 0);
    const double n = side->GetCount();
    const double i = side->IndexOf(connection);
    return GetPointOnSide(side->GetAngle(), (i + 1.0) / (n + 1.0));
}

void CObjectArea::UpdateAttachedRelations()
{
    // The updates may attach or detach connections: the walk goes over those attached now.
    const auto attached = m_attached;
    for (CObjectRelationConnection* connection : attached) {
        if (CObjectRelation* relation = connection->GetAncestor<CObjectRelation>())
            relation->Update();
    }
}

uint64_t CObjectArea::SidesVersion() const
{
    uint64_t version = 0;
    for (const auto& side : m_sides)
        version = std::max(version, side.second->GetVersion());
    return version;
}

void CObjectArea::UpdateAttachedRelationCenters()
{
    m_updatedVersion = SidesVersion();
    const auto attached = m_attached;
    for (CObjectRelationConnection* connection : attached) {
        if (!connection->UpdatePosition())
            continue;
        CObjectRelation* relation = connection->GetAncestor<CObjectRelation>();
        if (CObject* centre = relation ? relation->GetCenterObject() : nullptr)
            centre->Update();
    }
}

void CObjectArea::InvalidateAttachedRelations(uint32_t bits)
{
    for (CObjectRelationConnection* connection : m_attached) {
        if (CObjectRelation* relation = connection->GetAncestor<CObjectRelation>())
            if (IObjectDraw* draw = relation->GetInterface<IObjectDraw>())
                draw->Invalidate(bits);
    }
}

void CObjectArea::AdoptEnclosedSiblings()
{
    CObject* parent = GetParent();
    auto* box = GetInterface<CObjectRectangle>();
    CManagerEditor* editor = GetEditor();
    IManagerEditorHitTest* hitTest = editor ? editor->GetHitTest() : nullptr;
    if (!parent || !box || !hitTest || !parent->GetInterface<IObjectChildrenBase>())
        return;
    CHitTestInfo info(box->GetRectangle(), CHitTestInfo::ModeEnclose | CHitTestInfo::ModeKeepAll);
    // The walk starts disabled, as the library's shallow walks do: no sibling is taken in.
    hitTest->HitTestFrom(parent, info, true);
    auto* children = GetInterface<IObjectChildrenBase>();
    for (IObjectHitTest* hit : info.GetHits()) {
        CObject* owner = hit->GetPrimaryOwner();
        if (children && owner && owner != this)
            children->AdoptChild(owner);
    }
}

} // namespace Diagram
