#pragma once

#include <Diagram/Extension/managereditorqt.h>

#include <QPointer>
#include <QRect>
#include <QWidget>

class QGestureEvent;

namespace Diagram
{
class CDiagram;
class CManagerDraw;
} // namespace Diagram

namespace Diagram::Extension
{

class NavigationWidget;
class ScrollArea;

// The canvas of a diagram editor: paints through the editor, turns mouse, wheel, pinch and key
// events into the editor's events and exports the diagram as an image or a PDF file. It lives in
// the scroll area its constructor creates, which owns it.
class DiagramWidget : public QWidget, public CManagerEditorQt::IEditorWidget
{
    Q_OBJECT
public:
    DiagramWidget(CManagerEditorQt* editor, QWidget* parent);
    ~DiagramWidget() override;

    ScrollArea* GetScrollArea() const { return m_scrollArea; }
    CManagerEditorQt* GetEditor() const { return m_editor; }
    // Not owned; forgotten when it is destroyed first.
    void SetNavigationWidget(NavigationWidget* navigation);
    NavigationWidget* GetNavigationWidget() const;
    // Binds the diagram to the editor and sizes the canvas to it.
    void SetDiagram(CDiagram* diagram);
    void UpdateSize();
    // False without a diagram or when the file could not be written.
    bool ExportImage(const QString& fileName, bool border);
    bool ExportPdf(const QString& fileName, bool border);
    void SetMarquee(const QRect& rect);
    void ClearMarquee();
    const QRect& GetMarquee() const { return m_marquee; }

    // The editor's view of the widget.
    void ScrollViewportBy(const CPosition& delta) override;
    void GetViewportRect(QRect& rect) override;
    void OnDiagramResized() override;
    void UpdateWidgetSize() override;
    void UpdateWidget() override { update(); }
    void UpdateWidget(const QRect& rect) override { update(rect); }
    void ShowMarquee(const QRect& rect) override;
    void SetWidgetCursor(const QCursor& cursor) override { setCursor(cursor); }
    int ShowMessageBox(const QString& title, const QString& text, int icon, int buttons) override;
    uint32_t ExecMenu(const CManagerEditorQtMenu& menu) override;
    void DetachEditor() override;

public Q_SLOTS:
    void scrollbarChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Sends a mouse event of the type at the widget point to the editor's tools; true when
    // there is no editor to answer.
    bool SendMouse(int32_t type, const QPoint& point, double delta);
    void SendButton(QMouseEvent* event, int32_t leftType);
    bool GestureEvent(QGestureEvent* event);
    bool Export(bool border, CManagerDraw& surface);
    void UpdateNavigationMarker();

    ScrollArea* m_scrollArea;
    QPointer<NavigationWidget> m_navigation;
    CManagerEditorQt* m_editor;
    QRect m_marquee;
    QRect m_lastMarquee;
};

} // namespace Diagram::Extension
