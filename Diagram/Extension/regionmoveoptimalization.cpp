/*
 * Brackets the drag of a selection that holds a region: the begin handler switches the update lock
 * and hides two layers, and the end handler undoes both in reverse order. The m_active flag links
 * them, so an end whose begin found no region changes nothing.
 */
#include <Diagram/Extension/regionmoveoptimalization.h>

#include <Diagram/ERD/region.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditorselection.h>
#include <Diagram/Editor/managereditorupdate.h>
#include <Diagram/Interfaces/objectselect.h>

namespace Diagram
{

namespace
{

// The layers hidden while a region moves.
constexpr int32_t kHiddenLayers[] = {1, 3};

bool SelectionHasRegion(CManagerEditor& editor)
{
    IManagerEditorSelection* selection = editor.GetSelection();
    if (!selection)
        return false;
    // One region among the selected objects is enough; objects without a primary owner are passed
    // over.
    for (IObjectSelect* s : selection->GetSelected()) {
        CObject* owner = s->GetPrimaryOwner();
        if (owner && owner->GetInterface<ERD::CRegion>())
            return true;
    }
    return false;
}

void RepaintAll(CManagerEditor& editor)
{
    if (IManagerEditorDraw* draw = editor.GetDraw())
        draw->Repaint(0, CRectangle::Unlimited);
}

} // namespace

CRegionMoveOptimalization::CRegionMoveOptimalization(CManagerEditor* editor)
    : CMoveOptimalization(editor)
{
}

CRegionMoveOptimalization::~CRegionMoveOptimalization() = default;

void CRegionMoveOptimalization::OnMoveBegin(void* data)
{
    // The cast is unchecked, so data must be null or point to a CManagerEditor; null leaves
    // everything as it was.
    auto* editor = static_cast<CManagerEditor*>(data);
    if (!editor || !SelectionHasRegion(*editor))
        return;
    m_active = true;
    if (IManagerEditorUpdate* update = editor->GetUpdate())
        update->LockUpdates(false);
    if (IManagerEditorDraw* draw = editor->GetDraw()) {
        for (int32_t layer : kHiddenLayers)
            draw->SetLevelVisible(layer, false);
    }
    // Repainting comes after the layers are hidden, so that the request covers their absence too.
    RepaintAll(*editor);
}

void CRegionMoveOptimalization::OnMoveEnd(void* data)
{
    auto* editor = static_cast<CManagerEditor*>(data);
    if (!m_active || !editor)
        return;
    if (IManagerEditorDraw* draw = editor->GetDraw()) {
        for (int32_t layer : kHiddenLayers)
            draw->SetLevelVisible(layer, true);
    }
    if (IManagerEditorUpdate* update = editor->GetUpdate())
        update->LockUpdates(true);
    RepaintAll(*editor);
    // Cleared last, so a second end without a new begin returns early.
    m_active = false;
}

} // namespace Diagram
