#include <Diagram/Widgets/scrollarea.h>

#include <Diagram/Widgets/diagramwidget.h>
#include <Diagram/Widgets/navigationwidget.h>

namespace Diagram::Extension
{

ScrollArea::ScrollArea(QWidget* parent, DiagramWidget* diagramWidget)
    : QScrollArea(parent), m_diagramWidget(diagramWidget)
{
}

ScrollArea::~ScrollArea() = default;

DiagramWidget* ScrollArea::GetDiagramWidget() const
{
    return m_diagramWidget.data();
}

void ScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (!m_diagramWidget)
        return;
    if (NavigationWidget* navigation = m_diagramWidget->GetNavigationWidget())
        navigation->UpdateMarker();
}

} // namespace Diagram::Extension
