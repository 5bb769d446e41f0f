#include <Diagram/Interfaces/objecthittest.h>

#include <Diagram/Base/object.h>
#include <Diagram/Interfaces/hittestinfo.h>
#include <Diagram/Interfaces/objecthover.h>

#include <algorithm>

namespace Diagram {

IObjectHitTest::IObjectHitTest(CObject* owner) : InterfaceConcrete(owner) {}

IObjectHitTest::~IObjectHitTest() = default;

bool IObjectHitTest::HitTestSegment(const CPosition& a, const CPosition& b, const CPosition& p,
                                    double width)
{
    return CRectangle(a, b, std::max(width / 2, 1.0)).Contains(p);
}

CHitTestInfo::CHitTestInfo(const CPosition& point, uint32_t mode)
    : m_mode(mode), m_rectangle(point)
{
}

CHitTestInfo::CHitTestInfo(const CRectangle& rectangle, uint32_t mode)
    : m_mode(mode), m_rectangle(rectangle)
{
}

bool CHitTestInfo::AddHit(IObjectHitTest* hit)
{
    if (!hit)
        return false;
    if (!(m_mode & ModePoint) || m_hits.empty() || (m_mode & ModeKeepAll)) {
        m_hits.push_back(hit);
        return true;
    }
    CObject* owner = hit->GetPrimaryOwner();
    if (!owner)
        return false;
    CObject* first = m_hits.front()->GetPrimaryOwner();
    if (!first || first->GetLayer() < owner->GetLayer()) {
        m_hits.clear();
        m_hits.push_back(hit);
        return true;
    }
    return false;
}

IObjectHover* CHitTestInfo::GetFirstHover() const
{
    if (m_hits.empty())
        return nullptr;
    CObject* owner = m_hits.front()->GetPrimaryOwner();
    return owner ? owner->GetInterface<IObjectHover>() : nullptr;
}

} // namespace Diagram
