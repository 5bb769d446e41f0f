/*
 * Keeps an object's place as a local value, the sum of a position and an offset, and as an
 * absolute value cached in a member that descendants can follow. Both parts are read through
 * source pointers and written through target pointers, so an object can take its place from
 * another object's member. Once the notifiers are connected, a change of a source or of the
 * followed ancestor's cache recomputes this cache, and with it those that follow it. Destroy ends
 * the subscriptions.
 */
#include <Diagram/Objects/objectposition.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Interfaces/objectdraw.h>

namespace Diagram {

namespace {
CObjectPosition* PositionedOf(CObject* o) { return o ? o->GetInterface<CObjectPosition>() : nullptr; }

// The positioned reference of a parent: itself when positioned, else its outermost positioned
// ancestor.
CObjectPosition* ReferenceOf(CObject* parent)
{
    if (CObjectPosition* p = PositionedOf(parent))
        return p;
    CObjectPosition* outermost = nullptr;
    // The walk goes on to the root and overwrites its result, so the positioned ancestor nearest
    // the root wins.
    for (CObject* a = parent ? parent->GetParent() : nullptr; a; a = a->GetParent()) {
        if (CObjectPosition* p = PositionedOf(a))
            outermost = p;
    }
    return outermost;
}
} // namespace

// Sources and targets start at the own members. The undefined absolute position marks a cache that
// is not built yet.
CObjectPosition::CObjectPosition()
    : m_positionCallback(this, &CObjectPosition::OnPositionSourceChanged),
      m_offsetCallback(this, &CObjectPosition::OnOffsetSourceChanged),
      m_parentCallback(this, &CObjectPosition::OnParentPositionChanged), m_position(0, 0),
      m_offset(0, 0), m_absolutePosition(CPosition::Undefined), m_positionSource(&m_position),
      m_offsetSource(&m_offset), m_positionTarget(&m_position), m_offsetTarget(&m_offset)
{
}

CObjectPosition::~CObjectPosition() = default;

CPosition CObjectPosition::GetLocalPosition() const
{
    if (!m_positionSource)
        return CPosition(0, 0);
    return CPosition(m_positionSource->GetX() + m_offsetSource->GetX(),
                     m_positionSource->GetY() + m_offsetSource->GetY());
}

// The first call builds the cache from the local positions of the positioned ancestors: ancestors
// at (100, 50) and (10, 5) and a local (3, 2) give (113, 57). Later calls return what
// StoreAbsolutePosition last wrote.
CPosition CObjectPosition::GetAbsolutePosition()
{
    if (m_absolutePosition.IsUndefined()) {
        m_absolutePosition = CPosition(0, 0);
        for (CObject* a = GetParent(); a; a = a->GetParent()) {
            if (CObjectPosition* p = PositionedOf(a))
                m_absolutePosition += p->GetLocalPosition();
        }
        m_absolutePosition += GetLocalPosition();
    }
    return m_absolutePosition;
}

// Zero stands both for no positioned ancestor and for an object that is not attached yet.
CPosition CObjectPosition::GetParentAbsolutePosition() const
{
    return m_parentPosition ? *m_parentPosition : CPosition::Zero;
}

CObjectPosition* CObjectPosition::FindPositionedAncestor() const
{
    return GetAncestor<CObjectPosition>();
}

CObjectPosition* CObjectPosition::FindOutermostPositionedAncestor() const
{
    CObjectPosition* outermost = nullptr;
    for (CObject* a = GetParent(); a; a = a->GetParent()) {
        if (CObjectPosition* p = PositionedOf(a))
            outermost = p;
    }
    return outermost;
}

void CObjectPosition::AttachToParentPosition()
{
    CObjectPosition* ancestor = FindPositionedAncestor();
    CPosition* followed = ancestor ? &ancestor->GetAbsolutePositionMember() : nullptr;
    // Comparing the addresses keeps a repeated call from subscribing twice. Before initialisation
    // only the pointer is kept.
    if (followed != m_parentPosition) {
        if (IsInitialised() && m_parentPosition)
            m_parentPosition->RemoveSubscriber(&m_parentCallback);
        m_parentPosition = followed;
        if (IsInitialised() && m_parentPosition)
            m_parentPosition->AddSubscriber(&m_parentCallback);
    }
    // StoreAbsolutePosition reads the followed member directly, so an undefined one has to be
    // filled first.
    if (ancestor)
        ancestor->GetAbsolutePosition(); // make sure the followed cache is built
    StoreAbsolutePosition();
}

void CObjectPosition::OnAncestorsChanged()
{
    if (IsInitialised() && !m_destroyed)
        AttachToParentPosition();
}

void CObjectPosition::SetPositionSource(CPosition& source)
{
    // Before initialisation there is no subscription to move; ConnectNotifiers subscribes to
    // whichever source is set by then.
    if (IsInitialised()) {
        m_positionSource->RemoveSubscriber(&m_positionCallback);
        source.AddSubscriber(&m_positionCallback);
    }
    m_positionSource = &source;
}

void CObjectPosition::SetOffsetSource(CPosition& source)
{
    if (IsInitialised()) {
        m_offsetSource->RemoveSubscriber(&m_offsetCallback);
        source.AddSubscriber(&m_offsetCallback);
    }
    m_offsetSource = &source;
}

void CObjectPosition::ConnectNotifiers()
{
    AttachToParentPosition();
    m_positionSource->AddSubscriber(&m_positionCallback);
    m_offsetSource->AddSubscriber(&m_offsetCallback);
}

// The subscriptions go while the pointers still name their sources. The flag then keeps
// OnAncestorsChanged from attaching the object again.
void CObjectPosition::Destroy()
{
    m_positionSource->RemoveSubscriber(&m_positionCallback);
    m_offsetSource->RemoveSubscriber(&m_offsetCallback);
    if (m_parentPosition)
        m_parentPosition->RemoveSubscriber(&m_parentCallback);
    m_parentPosition = nullptr;
    m_destroyed = true;
    CObject::Destroy();
}

// Needs only the nearest positioned ancestor, as its absolute position already includes those
// above it. The member is changed in place because descendants hold its address.
void CObjectPosition::StoreAbsolutePosition()
{
    const CPosition local = GetLocalPosition();
    if (m_parentPosition)
        m_absolutePosition.Set(local.GetX() + m_parentPosition->GetX(),
                               local.GetY() + m_parentPosition->GetY());
    else
        m_absolutePosition.Set(local);
}

void CObjectPosition::OnPositionChanged()
{
    StoreAbsolutePosition();
    if (IObjectDraw* draw = GetInterface<IObjectDraw>())
        draw->Invalidate(IObjectDraw::RepaintLastDrawn | IObjectDraw::RepaintBounds);
}

// The editor hears of a move only when notifying is enabled and the flag for that kind of change
// is set.
void CObjectPosition::ReportMove(bool flag)
{
    if (!IsNotifyEnabled() || !flag)
        return;
    if (CManagerEditor* editor = GetEditor())
        editor->FireObjectPositionChanged(GetNotifyTarget());
}

void CObjectPosition::OnPositionSourceChanged()
{
    OnPositionChanged();
    ReportMove(m_notifyPositionChanges);
}

void CObjectPosition::OnOffsetSourceChanged()
{
    OnPositionChanged();
    ReportMove(m_notifyOffsetChanges);
}

// An ancestor's move changes the absolute place only, so it is neither reported nor repainted from
// here.
void CObjectPosition::OnParentPositionChanged() { StoreAbsolutePosition(); }

void CObjectPosition::OnParentChanged(CObject* oldParent, CObject* newParent)
{
    if (!oldParent)
        return;
    CObjectPosition* oldReference = ReferenceOf(oldParent);
    CObjectPosition* newReference = ReferenceOf(newParent);
    if (!oldReference || !newReference)
        return;
    // The shift makes up for the difference of the references: from one at (100, 50) to one at
    // (30, 20) the position grows by (70, 30), and the absolute place stays.
    const CPosition d = oldReference->GetAbsolutePosition() - newReference->GetAbsolutePosition();
    m_positionTarget->Offset(d.GetX(), d.GetY());
    AttachToParentPosition();
}

} // namespace Diagram
