#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Editor/editorkey.h>
#include <Diagram/Geometry/position.h>
#include <Diagram/Geometry/size.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Diagram {

class CManagerEditor;
class CManagerEditorTool;
class CManagerEditorToolArrow;
class CManagerEditorToolMoveViewport;

// The editor's tools: owns them, keeps the stack of active tools and the held keys, and routes
// key, mouse, wheel and pinch events to the active tool.
class IManagerEditorTools : public InterfaceConcrete<IManagerEditorTools, CManagerEditor>
{
public:
    // Mouse event types the interface handles itself.
    enum : int32_t { MouseWheel = 10, MousePinch = 11 };

    IManagerEditorTools(CManagerEditor* owner, bool arrowFlag);
    ~IManagerEditorTools() override;

    virtual bool DispatchKeyEvent(int32_t type, const stEditorKey& key);
    virtual bool ProcessKeyEvent(int32_t type, const stEditorKey& key);
    virtual bool DispatchMouseEvent(int32_t type, const CPosition& position, double delta);

    // The windowing layer's entry for mouse events; re-entry is answered true and ignored.
    bool HandleMouseEvent(int32_t type, const CPosition& position, double delta);
    bool IsKeyPressed(const stEditorKey& key) const { return m_pressedKeys.count(key) != 0; }
    // Takes ownership.
    void AddTool(CManagerEditorTool* tool);
    void ActivateTool(CManagerEditorTool* tool, int flag = 0);
    void InsertToolUnderTop(CManagerEditorTool* tool, int flag = 0);
    void FinishTool(CManagerEditorTool* tool = nullptr);
    CManagerEditorToolArrow* FindArrowTool() const;
    CManagerEditorToolMoveViewport* FindMoveViewportTool() const;
    CManagerEditorToolArrow* SetArrowFlag(bool on);
    void ClearTools();
    CManagerEditorTool* GetActiveTool() const { return m_active.empty() ? nullptr : m_active.back(); }
    const std::vector<CManagerEditorTool*>& GetActiveStack() const { return m_active; }
    const std::vector<std::unique_ptr<CManagerEditorTool>>& GetToolList() const { return m_tools; }
    void OnViewportSizeChanged(const CSize& size);

    double GetAutoScrollMargin() const { return m_autoScrollMargin; }
    double GetAutoScrollStep() const { return m_autoScrollStep; }
    void SetAutoScrollMargin(double margin) { m_autoScrollMargin = margin; }
    void SetAutoScrollStep(double step) { m_autoScrollStep = step; }

    // Zoom with the diagram point p kept at its screen offset from the viewport's corner.
    void BeginZoomAt(const CPosition& p);
    void EndZoomAt();

private:
    // Takes the tool out of the stack and activates it; false when it already is the active tool.
    bool PrepareActivation(CManagerEditorTool* tool, int flag);
    void InsertAt(CManagerEditorTool* tool, size_t position);
    void NotifyActiveTool();
    double ZoomTimesScale() const;

    std::vector<std::unique_ptr<CManagerEditorTool>> m_tools;
    std::vector<CManagerEditorTool*> m_active;
    std::set<stEditorKey> m_pressedKeys;
    bool m_dispatching = false;
    double m_autoScrollMargin = 20.0;
    double m_autoScrollStep = 20.0;
    CPosition m_zoomAnchor;
    CPosition m_zoomAnchorOffset;
};

} // namespace Diagram
