#pragma once

#include <Diagram/Tools/managereditortool.h>

namespace Diagram {

// Drags the view: the diagram point under the cursor at the press stays under it. Also the tool
// that holding Space activates temporarily.
class CManagerEditorToolMoveViewport : public CManagerEditorTool
{
public:
    CManagerEditorToolMoveViewport();
    ~CManagerEditorToolMoveViewport() override;

    void Activate(int flag) override;
    uint32_t OnMouseEvent(int32_t type, const CPosition& position) override;

    bool IsTemporaryActivation() const { return m_temporaryActivation; }
    bool IsPendingFinish() const { return m_pendingFinish; }
    void SetPendingFinish(bool on) { m_pendingFinish = on; }

private:
    CPosition m_grabPosition;
    bool m_temporaryActivation = false;
    bool m_pendingFinish = false;
};

} // namespace Diagram
