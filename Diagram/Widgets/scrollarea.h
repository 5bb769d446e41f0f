#pragma once

#include <QPointer>
#include <QScrollArea>

class QResizeEvent;

namespace Diagram::Extension
{

class DiagramWidget;

// The scroll area around a diagram canvas; a resize moves the overview's marker.
class ScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    ScrollArea(QWidget* parent, DiagramWidget* diagramWidget);
    ~ScrollArea() override;

    DiagramWidget* GetDiagramWidget() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Cleared when the canvas is deleted on its own.
    QPointer<DiagramWidget> m_diagramWidget;
};

} // namespace Diagram::Extension
