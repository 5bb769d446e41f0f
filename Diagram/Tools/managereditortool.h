#pragma once

#include <Diagram/Editor/editorkey.h>
#include <Diagram/Geometry/position.h>
#include <Diagram/Geometry/size.h>

#include <cstdint>
#include <map>
#include <set>

namespace Diagram {

class CDiagram;
class CManagerEditor;

// Base of every editor tool: the event protocol, held buttons and mouse capture, the last
// position of each event kind, automatic scrolling near the viewport edge and the tool's cursor.
class CManagerEditorTool
{
public:
    // Mouse event types.
    enum : int32_t {
        LeftPress = 0,
        LeftRelease = 1,
        LeftDoubleClick = 2,
        RightPress = 3,
        RightRelease = 4,
        RightDoubleClick = 5,
        MiddlePress = 6,
        MiddleRelease = 7,
        MiddleDoubleClick = 8,
        MouseMove = 9,
        Wheel = 10,
        Pinch = 11,
    };
    // Mouse results: finished, consumed.
    enum : uint32_t { ResultFinished = 0x1, ResultConsumed = 0x2 };
    // Key results.
    enum : int32_t { KeyFinished = 1, KeyHandled = 3 };
    // The editor timer of automatic scrolling.
    static constexpr int kAutoScrollTimer = 112;
    static constexpr int kAutoScrollInterval = 100;

    CManagerEditorTool();
    CManagerEditorTool(const CManagerEditorTool&) = delete;
    CManagerEditorTool& operator=(const CManagerEditorTool&) = delete;
    virtual ~CManagerEditorTool();

    virtual void Activate(int flag);
    virtual void Reset();
    virtual uint32_t OnMouseEvent(int32_t type, const CPosition& position);
    virtual int32_t OnKeyEvent(int32_t type, const stEditorKey& key);

    uint32_t HandleMouseEvent(int32_t type, const CPosition& position);
    int32_t ProcessKeyEvent(int32_t type, const stEditorKey& key) { return OnKeyEvent(type, key); }
    void CallActivate(int flag) { Activate(flag); }
    void CallReset() { Reset(); }
    void SetDragging(bool on);
    bool IsDragging() const { return m_dragging; }
    void AutoScroll(bool left, bool top, bool right, bool bottom);
    virtual void OnViewportSizeChanged(const CSize& size) {}
    CPosition GetLastEventPosition(int32_t type);
    const CPosition& GetLastPosition() const { return m_lastPosition; }
    bool IsButtonPressed(int32_t pressType) const { return m_pressedButtons.count(pressType) != 0; }
    bool IsAnyButtonPressed() const { return !m_pressedButtons.empty(); }
    int GetPressedButtonCount() const { return static_cast<int>(m_pressedButtons.size()); }
    CDiagram* GetDiagram() const;
    bool HasEditor() const { return m_editor != nullptr; }
    CManagerEditor* GetEditor() const { return m_editor; }
    void SetEditor(CManagerEditor* editor) { m_editor = editor; }

    bool IsTemporary() const { return m_temporary; }
    void SetTemporary(bool on) { m_temporary = on; }
    bool IsReplacing() const { return m_replacing; }
    void SetReplacing(bool on) { m_replacing = on; }
    int GetCursorType() const { return m_cursorType; }
    int GetCursorId() const { return m_cursorId; }
    void SetCursor(int type, int id)
    {
        m_cursorType = type;
        m_cursorId = id;
    }

protected:
    void KillAutoScrollTimer();
    // The automatic-scroll margin or step in diagram units: the setting times zoom and scale.
    double ScaledSetting(double value) const;

private:
    CManagerEditor* m_editor = nullptr;
    std::map<int32_t, CPosition> m_lastPositions;
    CPosition m_lastPosition;
    std::set<int32_t> m_pressedButtons;
    bool m_temporary = false;
    bool m_replacing = true;
    int m_cursorType = 0;
    int m_cursorId = 0;
    bool m_dragging = true;
};

} // namespace Diagram
