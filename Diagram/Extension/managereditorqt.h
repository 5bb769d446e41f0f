#pragma once

#include <Diagram/Editor/editorkey.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Geometry/size.h>

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class QKeyEvent;
class QPainter;

namespace Diagram::Extension
{

class CManagerEditorQtMenu;
class CManagerEditorQtTimerHandler;

// The editor's platform operations with Qt: text measurement, repaints and the marquee,
// diagram-to-widget conversions, clipboard, timers, cursors and key translation. What needs a
// window (showing a menu or a message box, the cursor, repaints) goes to the attached widget;
// without one every such operation is inert and answers as the library's base does.
class CManagerEditorQt : public QObject, public CManagerEditor
{
    Q_OBJECT
public:
    // The diagram widget, as the editor sees it.
    class IEditorWidget
    {
    public:
        virtual ~IEditorWidget() = default;
        virtual void ScrollViewportBy(const CPosition& delta) = 0;
        virtual void GetViewportRect(QRect& rect) = 0;
        virtual void OnDiagramResized() = 0;
        virtual void UpdateWidgetSize() = 0;
        // Repaints the whole widget, or a rectangle of it.
        virtual void UpdateWidget() = 0;
        virtual void UpdateWidget(const QRect& rect) = 0;
        // Shows the marquee in widget pixels; a null rectangle hides it.
        virtual void ShowMarquee(const QRect& rect) = 0;
        virtual void SetWidgetCursor(const QCursor& cursor) = 0;
        // Shows a modal box and answers the button pressed (MessageButton, None when closed).
        virtual int ShowMessageBox(const QString& title, const QString& text, int icon,
                                   int buttons) = 0;
        // Shows the menu at the mouse pointer and answers the id chosen, 0 for none.
        virtual uint32_t ExecMenu(const CManagerEditorQtMenu& menu) = 0;
        // The editor is going away: forget it.
        virtual void DetachEditor() = 0;
    };

    // Looks the named context-menu actions up.
    class IActionProvider
    {
    public:
        virtual ~IActionProvider() = default;
        virtual bool HasAction(const QString& name) = 0;
        // False when there is no such action.
        virtual bool TriggerAction(const QString& name) = 0;
    };

    enum MessageIcon : int {
        IconNone = 0,
        IconInformation = 1,
        IconQuestion = 2,
        IconCritical = 3
    };
    // Button bits of ShowMessageBox.
    enum MessageButton : int {
        ButtonNone = 0,
        ButtonOk = 1,
        ButtonCancel = 2,
        ButtonYes = 4,
        ButtonNo = 8
    };

    CManagerEditorQt(bool arrowFlag, IEditorWidget* widget);
    ~CManagerEditorQt() override;

    void SetWidget(IEditorWidget* widget) { m_widget = widget; }
    IEditorWidget* GetWidget() const { return m_widget; }
    bool SetDrawManagerType(int type);
    int GetDrawManagerType() const { return m_drawManagerType; }
    static QString DrawManagerTypeName(int type);
    static int DrawManagerTypeFromName(const QString& name);
    void SetActionProvider(IActionProvider* provider) { m_actionProvider = provider; }
    IActionProvider* GetActionProvider() const { return m_actionProvider; }

    // Paints the diagram on the widget's painter; false without widget, diagram or surface.
    bool Paint(QPainter* painter, double scrollX, double scrollY);

    // Platform operations of the library.
    bool IsKeyPressed(const stEditorKey& key) override;
    void SetCursorShape(int type, int customId) override;
    void SetClipboardText(const QString& text) override;
    int MessageBox(const QString& title, const QString& text, uint32_t flags) override;
    void ScrollBy(const CPosition& delta) override;
    CRectangle GetViewportRect() override;
    void StartTimer(int platformTimerId, int intervalMs) override;
    void StopTimer(int platformTimerId) override;
    void OnObjectSizeChanged(CObject* object) override;
    void OnZoomChanged(double zoom) override;

    // Shows a built context menu through the widget; the id chosen, 0 for none or no widget.
    virtual uint32_t ExecMenu(const CPosition& position, const CManagerEditorQtMenu& menu);

    virtual bool HandleKeyEvent(int type, const QKeyEvent& event);
    static stEditorKey TranslateKey(int qtKey);

    void RegisterCursor(int id, const QString& pixmapFile);
    bool HasCursor(int id) const { return m_cursors.count(id) != 0; }
    QCursor CursorFor(int type, int customId) const;
    bool HasTimerHandler(int platformTimerId) const
    {
        return m_timerHandlers.count(platformTimerId);
    }
    CManagerEditorQtTimerHandler* GetTimerHandler(int platformTimerId) const;

    // Message-box flags to the icon, the buttons and, from the button pressed, the answer.
    static int MessageIconFor(uint32_t flags);
    static int MessageButtonsFor(uint32_t flags);
    static int MessageAnswerFor(int button);

    // Conversions between diagram units and widget pixels at the effective zoom.
    double GetEffectiveZoom() const;
    QRect ToWidget(const CRectangle& rect) const;
    CRectangle FromWidget(const QRect& rect) const;
    QPoint ToWidget(const CPosition& position) const;
    CPosition FromWidget(const QPoint& point) const;
    QSize ToWidget(const CSize& size) const;
    CSize FromWidget(const QSize& size) const;

    // The parts of the draw and menu interfaces that reach the widget.
    void RepaintWidget(const CRectangle& rect);
    bool ShowWidgetMarquee(const CRectangle& rect);
    // Remembered per thread until the font database changes.
    static CSize MeasureTextWithQt(const QString& text, const QString& family, double pixelSize,
                                   int style);
    // The texts the calling thread has sizes for.
    static int CountCachedTextSizes();

private:
    IEditorWidget* m_widget;
    int m_drawManagerType = 0;
    std::map<int, std::unique_ptr<CManagerEditorQtTimerHandler>> m_timerHandlers;
    std::map<int, QCursor> m_cursors;
    IActionProvider* m_actionProvider = nullptr;
};

} // namespace Diagram::Extension
