#include <Diagram/Tools/managereditortoolarrow.h>

namespace Diagram {

CManagerEditorToolArrow::CManagerEditorToolArrow(bool readOnly) : m_readOnly(readOnly) {}

CManagerEditorToolArrow::~CManagerEditorToolArrow() = default;

uint32_t CManagerEditorToolArrow::OnMouseEvent(int32_t type, const CPosition& position)
{
    return CManagerEditorTool::OnMouseEvent(type, position);
}

int32_t CManagerEditorToolArrow::OnKeyEvent(int32_t type, const stEditorKey& key)
{
    return CManagerEditorTool::OnKeyEvent(type, key);
}

} // namespace Diagram
