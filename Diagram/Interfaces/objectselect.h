#pragma once

#include <Diagram/Base/interface.h>

#include <set>

namespace Diagram {

class CObject;

// Selection state of an object, with the objects selected together with it.
class IObjectSelect : public InterfaceConcrete<IObjectSelect, CObject>
{
public:
    explicit IObjectSelect(CObject* owner);
    ~IObjectSelect() override;

    // Adds the parts to the editor's selection, or removes them from it.
    virtual void OnSelectionChanged();

    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected);
    // other's selection closure includes this one.
    void Link(IObjectSelect* other);
    // other is selected and deselected together with this one.
    void AddPart(IObjectSelect* other);
    const std::set<IObjectSelect*>& GetLinked() const { return m_linked; }
    const std::set<IObjectSelect*>& GetParts() const { return m_parts; }
    const std::set<IObjectSelect*>& GetReferrers() const { return m_referrers; }

private:
    bool m_selected = false;
    std::set<IObjectSelect*> m_linked;
    std::set<IObjectSelect*> m_parts;
    std::set<IObjectSelect*> m_referrers;
};

} // namespace Diagram
