#pragma once

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/objectchildrenbase.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditorhittest.h>
#include <Diagram/Interfaces/hittestinfo.h>
#include <Diagram/Interfaces/objecthittest.h>
#include <Diagram/Tools/managereditortoolcreateobject.h>

#include <cstdint>
#include <vector>

namespace Diagram {

// Creates an object that joins objects of class T (which is a highlight record) picked by clicks:
// the candidate under the cursor shows the first highlight, picked objects the second one.
template <class T>
class CManagerEditorToolCreateObjectChildren : public CManagerEditorToolCreateObject
{
public:
    ~CManagerEditorToolCreateObjectChildren() override = default;

    void Activate(int flag) override
    {
        m_picked.clear();
        m_candidate = nullptr;
        CManagerEditorToolCreateObject::Activate(flag);
    }

    void Reset() override
    {
        if (m_candidate)
            m_candidate->SetFirstHighlight(false);
        for (T* object : m_picked)
            static_cast<IObjectHighlight*>(object)->SetSecondHighlight(false);
        m_picked.clear();
        m_candidate = nullptr;
        CManagerEditorToolCreateObject::Reset();
    }

    uint32_t OnMouseEvent(int32_t type, const CPosition& position) override
    {
        CManagerEditor* editor = GetEditor();
        if (type == MouseMove && editor) {
            T* hit = HitObjectAt(position);
            IObjectHighlight* candidate = hit ? static_cast<IObjectHighlight*>(hit) : nullptr;
            if (candidate != m_candidate) {
                if (candidate)
                    candidate->SetFirstHighlight(true);
                if (m_candidate)
                    m_candidate->SetFirstHighlight(false);
                m_candidate = candidate;
            }
        }
        if (type != LeftRelease || !editor)
            return CManagerEditorTool::OnMouseEvent(type, position);

        if (T* hit = HitObjectAt(position)) {
            if (!CanPick(hit, static_cast<int32_t>(m_picked.size())))
                return 0;
            m_picked.push_back(hit);
            static_cast<IObjectHighlight*>(hit)->SetSecondHighlight(true);
        }
        editor->FireBeginObjectsChange(5);
        if (static_cast<int32_t>(m_picked.size()) != m_pickCount)
            return CManagerEditorTool::OnMouseEvent(type, position);

        editor->HackNotification(0);
        CObject* object = CreateObject(m_picked);
        if (!object) {
            editor->FireEndObjectsChange(5);
            editor->HackNotification(1);
            return ResultFinished;
        }
        CDiagram* diagram = editor->GetDiagram();
        if (!diagram || !static_cast<IObjectChildrenBase*>(diagram)->AddChild(object)) {
            // Nothing would own it: the diagram refused the object.
            editor->HackNotification(2);
            object->Destroy();
            return ResultFinished;
        }
        object->UpdateHierarchy();
        if (AcceptObject(object)) {
            editor->FireEndObjectsChange(5);
            editor->HackNotification(1);
        } else {
            editor->HackNotification(2);
            object->RemoveHierarchy();
        }
        return ResultFinished;
    }

    // The new object joining the picked objects, null for none.
    virtual CObject* CreateObject(const std::vector<T*>& picked) = 0;
    // Whether object may be the pick with the index.
    virtual bool CanPick(T* object, int32_t index) { return true; }

    const std::vector<T*>& GetPicked() const { return m_picked; }
    IObjectHighlight* GetCandidate() const { return m_candidate; }
    int32_t GetPickCount() const { return m_pickCount; }

protected:
    void SetPickCount(int32_t count) { m_pickCount = count; }

    // The innermost T at the point, or null.
    T* HitObjectAt(const CPosition& position) const
    {
        CManagerEditor* editor = GetEditor();
        IManagerEditorHitTest* hitTest = editor ? editor->GetHitTest() : nullptr;
        if (!hitTest)
            return nullptr;
        CHitTestInfo info(position, CHitTestInfo::ModePoint | CHitTestInfo::ModeKeepAll);
        if (!(hitTest->HitTest(info) & IObjectHitTest::HitObject))
            return nullptr;
        for (IObjectHitTest* hit : info.GetHits()) {
            CObject* owner = hit->GetPrimaryOwner();
            if (!owner)
                continue;
            if (T* object = owner->GetInterface<T>())
                return object;
            if (T* object = owner->GetAncestor<T>())
                return object;
        }
        return nullptr;
    }

private:
    int32_t m_pickCount = 0;
    std::vector<T*> m_picked;
    IObjectHighlight* m_candidate = nullptr;
};

} // namespace Diagram
