/*
 * Declares the callbacks through which a listener follows the editor's objects, selection, tools
 * and view. A listener derives from the class and overrides the hooks it needs.
 */
#pragma once

#include <set>

namespace Diagram {

class CObject;
class CManagerEditorTool;

using TsetDiagramObjects = std::set<CObject*>;

// The editor's notification hooks; every hook does nothing by default.
class IManagerEditorNotify
{
public:
    virtual ~IManagerEditorNotify() = default;

    virtual void OnObjectParentChanged(CObject* object) {}
    virtual void OnObjectPositionChanged(CObject* object) {}
    virtual void OnObjectSizeChanged(CObject* object) {}
    virtual void OnBeginObjectsChange(int kind) {}
    virtual void OnEndObjectsChange(int kind) {}
    virtual void OnObjectHover(CObject* object) {}
    // The set comes by reference and the selection builds a new one for each report, so copy it to
    // keep it.
    virtual void OnSelectionChanged(const TsetDiagramObjects& selection) {}
    virtual void OnToolChanged(CManagerEditorTool* tool) {}
    virtual void OnDiagramModifiedChanged(bool modified) {}
    virtual void OnZoomChanged(double zoom) {}
    virtual void OnViewportMoved() {}
    virtual void OnRefresh() {}
};

} // namespace Diagram
