#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <memory>

class QPixmap;

namespace Diagram
{
class CDiagram;
class CManagerEditor;
} // namespace Diagram

namespace Diagram::Extension
{

// An overview of the whole diagram with a marker for the visible part; a click or a drag in
// it moves the view there.
class NavigationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationWidget(QWidget* parent = nullptr);
    ~NavigationWidget() override;

    QSize sizeHint() const override { return QSize(200, 150); }
    // Not owned. A Qt editor that is destroyed first is forgotten; any other must be unset
    // before it goes.
    void SetEditor(CManagerEditor* editor);
    CManagerEditor* GetEditor() const;

    // Fits the preview into the widget and renders it again.
    void Relayout();
    void RenderPreview();
    // Moves the marker to the editor's visible part.
    void UpdateMarker();
    // Scrolls the editor so that the marker is centred on the widget point.
    void CenterViewOn(int px, int py);

    const QRect& GetPreviewRect() const { return m_previewRect; }
    const QRect& GetMarker() const { return m_marker; }
    double GetScale() const { return m_scale; }
    const QPixmap* GetPreview() const { return m_preview.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CDiagram* GetDiagram() const;

    CManagerEditor* m_editor = nullptr;
    // A Qt editor is watched, so that its destruction is noticed.
    bool m_editorIsObject = false;
    QPointer<QObject> m_editorObject;
    QRect m_previewRect;
    QRect m_marker;
    double m_scale = 0.0;
    bool m_dragging = false;
    double m_cachedWidth = 0.0;
    double m_cachedHeight = 0.0;
    std::unique_ptr<QPixmap> m_preview;
};

} // namespace Diagram::Extension
