#pragma once

#include <Diagram/Base/object.h>
#include <Diagram/Interfaces/objectdraw.h>

namespace Diagram {

class CManagerEditor;

// The grid behind the diagram: drawn by the editor and asked for snapping corrections.
class CManagerEditorGrid : public CObject, public IObjectDraw
{
public:
    CManagerEditorGrid();
    ~CManagerEditorGrid() override;

    virtual double ComputeSnapX(double x) = 0;
    virtual double ComputeSnapY(double y) = 0;

    // The corrections to add to x and y.
    double SnapX(double x) { return m_lastSnapX = ComputeSnapX(x); }
    double SnapY(double y) { return m_lastSnapY = ComputeSnapY(y); }
    double GetLastSnapX() const { return m_lastSnapX; }
    double GetLastSnapY() const { return m_lastSnapY; }

    CManagerEditor* GetEditor() const { return m_editor; }
    // Set by the editor's SetGrid: the grid serves the editor's diagram without being in it.
    void AttachToEditor(CManagerEditor* editor);
    // The diagram's rectangle, undefined without an editor and a diagram.
    CRectangle GetGridRectangle() const;

private:
    CManagerEditor* m_editor = nullptr;
    double m_lastSnapX = 0.0;
    double m_lastSnapY = 0.0;
};

} // namespace Diagram
