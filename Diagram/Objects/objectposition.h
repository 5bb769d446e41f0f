#pragma once

#include <Diagram/Base/memberfunction.h>
#include <Diagram/Base/object.h>
#include <Diagram/Geometry/position.h>

namespace Diagram {

// An object with a position relative to its parent and a cached absolute position that follows
// its nearest positioned ancestor.
class CObjectPosition : public CObject
{
public:
    CObjectPosition();
    ~CObjectPosition() override;

    void ConnectNotifiers() override;
    void Destroy() override;
    // Keeps the object where it is on the diagram when it moves to another parent.
    void OnParentChanged(CObject* oldParent, CObject* newParent) override;
    // Follows the new nearest positioned ancestor, so that no subscription outlives the old one.
    void OnAncestorsChanged() override;
    // Recomputes the absolute position and repaints.
    virtual void OnPositionChanged();

    void SetPosition(double x, double y) { m_positionTarget->Set(x, y); }
    void SetPosition(const CPosition& p) { m_positionTarget->Set(p); }
    void SetOffset(double x, double y) { m_offsetTarget->Set(x, y); }
    void SetOffset(const CPosition& p) { m_offsetTarget->Set(p); }
    void MoveBy(double dx, double dy) { m_positionTarget->Offset(dx, dy); }
    void MoveOffsetBy(double dx, double dy) { m_offsetTarget->Offset(dx, dy); }
    // The value read as the position (normally the own position).
    CPosition GetPosition() const { return *m_positionSource; }
    const CPosition& GetOffset() const { return m_offset; }
    CPosition& GetAbsolutePositionMember() { return m_absolutePosition; }
    CPosition GetLocalPosition() const;
    CPosition GetAbsolutePosition();
    CPosition GetParentAbsolutePosition() const;
    CObjectPosition* FindPositionedAncestor() const;
    CObjectPosition* FindOutermostPositionedAncestor() const;
    void AttachToParentPosition();

    void SetPositionSource(CPosition& source);
    void SetOffsetSource(CPosition& source);
    void SetPositionTarget(CPosition& target) { m_positionTarget = &target; }
    void SetOffsetTarget(CPosition& target) { m_offsetTarget = &target; }
    CPosition& GetOwnPosition() { return m_position; }
    bool GetNotifyPositionChanges() const { return m_notifyPositionChanges; }
    bool GetNotifyOffsetChanges() const { return m_notifyOffsetChanges; }
    void SetNotifyPositionChanges(bool on) { m_notifyPositionChanges = on; }
    void SetNotifyOffsetChanges(bool on) { m_notifyOffsetChanges = on; }

private:
    void OnPositionSourceChanged();
    void OnOffsetSourceChanged();
    void OnParentPositionChanged();
    void StoreAbsolutePosition();
    void ReportMove(bool flag);

    Function::CMember<CObjectPosition, void> m_positionCallback;
    Function::CMember<CObjectPosition, void> m_offsetCallback;
    Function::CMember<CObjectPosition, void> m_parentCallback;
    CPosition m_position;
    CPosition m_offset;
    CPosition m_absolutePosition;
    CPosition* m_parentPosition = nullptr;
    CPosition* m_positionSource;
    CPosition* m_offsetSource;
    CPosition* m_positionTarget;
    CPosition* m_offsetTarget;
    bool m_notifyPositionChanges = true;
    bool m_notifyOffsetChanges = true;
    bool m_destroyed = false;
};

} // namespace Diagram
