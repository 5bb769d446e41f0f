#pragma once

#include <Diagram/Tools/managereditortoolarrow.h>

namespace Diagram
{

class CManagerEditor;

// While a selection holding a region is dragged, holds the editor's updates back and hides the
// region and line layers, so that a large region moves without recalculating its contents on
// every step; everything is restored and recalculated once when the move ends.
class CRegionMoveOptimalization : public CManagerEditorToolArrow::CMoveOptimalization
{
public:
    explicit CRegionMoveOptimalization(CManagerEditor* editor);
    ~CRegionMoveOptimalization() override;

    // The data is the editor.
    void OnMoveBegin(void* data) override;
    void OnMoveEnd(void* data) override;

    bool IsActive() const { return m_active; }

private:
    bool m_active = false;
};

} // namespace Diagram
