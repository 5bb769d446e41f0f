#pragma once

#include <Diagram/Geometry/position.h>
#include <Diagram/Geometry/rectangle.h>
#include <Diagram/Tools/managereditortool.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace Diagram {

class CObject;
class CHitTestInfo;

// The editor's default tool: selects, moves and resizes objects, bands, arrow keys and menus.
class CManagerEditorToolArrow : public CManagerEditorTool
{
public:
    // Optional hooks around a drag-move, installed by an embedding editor.
    class CMoveOptimalization
    {
    public:
        explicit CMoveOptimalization(void* data = nullptr) : m_data(data) {}
        virtual ~CMoveOptimalization() = default;
        virtual void OnMoveBegin(void* data) = 0;
        virtual void OnMoveEnd(void* data) = 0;

        void Begin()
        {
            if (!m_started) {
                OnMoveBegin(m_data);
                m_started = true;
            }
        }
        void End()
        {
            if (m_started)
                OnMoveEnd(m_data);
        }
        void Restart() { m_started = false; }
        bool IsStarted() const { return m_started; }

    private:
        void* m_data;
        bool m_started = false;
    };

    // Operations of the current press.
    enum : int32_t { ModeNone = 0, ModeMoving = 1, ModeResizing = 2, ModeBand = 3, ModeSelecting = 4 };

    explicit CManagerEditorToolArrow(bool readOnly = false);
    ~CManagerEditorToolArrow() override;

    uint32_t OnMouseEvent(int32_t type, const CPosition& position) override;
    int32_t OnKeyEvent(int32_t type, const stEditorKey& key) override;

    void OnPress(const CPosition& position);
    void OnMove(const CPosition& position);
    void OnRelease(const CPosition& position);
    // Changes the selection by the hits: exactly the hits, or toggled with Control held.
    void ApplyHits(const CHitTestInfo& info, bool addOnly);
    void MoveSelection(double dx, double dy);
    void ResizeSelection(uint32_t handle, double dx, double dy);
    void UpdateCursor(uint32_t flags);

    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    void SetOptimizer(std::unique_ptr<CMoveOptimalization> optimizer)
    {
        m_optimizer = std::move(optimizer);
    }
    CMoveOptimalization* GetOptimizer() const { return m_optimizer.get(); }
    int32_t GetMode() const { return m_mode; }

private:
    std::unique_ptr<CMoveOptimalization> m_optimizer;
    int32_t m_mode = ModeNone;
    uint32_t m_pressFlags = 0;
    CPosition m_referencePosition;
    CRectangle m_dragBounds;
    bool m_moved = false;
    std::map<CObject*, std::pair<double, double>> m_resizeRemainders;
    double m_snapCorrectionX = 0.0;
    double m_snapCorrectionY = 0.0;
    bool m_readOnly;
};

} // namespace Diagram
