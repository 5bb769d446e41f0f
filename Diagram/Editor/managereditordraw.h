/*
 * Declares the drawing state of an editor together with the operations a platform must supply. The
 * setters and zoom functions change the state and lead to Invalidate, which hands the work to the
 * virtual Repaint. The recorder is filled on demand and reused until its valid flag is cleared.
 */
#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Draw/managerdrawrecorder.h>
#include <Diagram/Geometry/rectangle.h>
#include <Diagram/Geometry/size.h>

#include <QString>

#include <cstdint>

namespace Diagram {

class CManagerEditor;

// The editor's drawing interface: zoom and scale, repaint requests (united while deferred), text
// measuring, the feedback frame and the draw recorder.
class IManagerEditorDraw : public InterfaceConcrete<IManagerEditorDraw, CManagerEditor>
{
public:
    explicit IManagerEditorDraw(CManagerEditor* owner);
    ~IManagerEditorDraw() override;

    // Platform operations.
    virtual void Repaint(uint32_t flags, const CRectangle& rect) {}
    // The result decides whether SetFeedbackFrame stores the rectangle, so an override must return
    // true once the frame is visible.
    virtual bool ShowFeedbackFrame(const CRectangle& rect) { return false; }
    // The base reports a size of 0 by 0, so layout code must cope with text that takes no space.
    virtual CSize MeasureText(const QString& text, const QString& fontFamily, double pixelSize,
                              int fontStyle)
    {
        return CSize(0, 0);
    }

    void Invalidate(uint32_t flags, const CRectangle& rect);
    bool GetUpdatesImmediate() const { return m_updatesImmediate; }
    void SetUpdatesImmediate(bool on);
    double GetZoom() const { return m_zoom; }
    void SetZoom(double zoom);
    // The three zoom functions return new zoom divided by old zoom after clamping. ZoomIn and
    // ZoomOut add or subtract the step, while ZoomBy multiplies.
    double ZoomIn();
    double ZoomOut();
    double ZoomBy(double factor);
    double GetScale() const { return m_scale; }
    void SetScale(double scale);
    double GetZoomStep() const { return m_zoomStep; }
    void SetZoomStep(double step) { m_zoomStep = step; }
    double GetMinZoom() const { return m_minZoom; }
    double GetMaxZoom() const { return m_maxZoom; }
    void SetZoomLimits(double minimum, double maximum);
    const CRectangle& GetFeedbackFrame() const { return m_feedbackFrame; }
    void SetFeedbackFrame(const CRectangle& rect);
    // Forgets the stored rectangle only; ShowFeedbackFrame is not called.
    void ResetFeedbackFrame() { m_feedbackFrame = CRectangle::Undefined; }
    CSize GetTextSize(const QString& text, const QString& fontFamily, double pixelSize,
                      int fontStyle)
    {
        return MeasureText(text, fontFamily, pixelSize, fontStyle);
    }

    // Records the diagram first when the recording is out of date.
    CManagerDrawRecorder& GetRecorder();
    // Clears the flag without asking for a repaint; the diagram is recorded again at the next
    // GetRecorder call.
    void InvalidateRecording() { m_recordingValid = false; }
    bool IsRecordingValid() const { return m_recordingValid; }
    void SetLevelVisible(int32_t level, bool visible);

private:
    // One object for the editor's whole life. GetRecorder clears and refills it, so a reference
    // obtained earlier sees the new content.
    CManagerDrawRecorder m_recorder;
    bool m_recordingValid = false;
    double m_zoom = 1.0;
    double m_scale = 1.0;
    double m_zoomStep = 0.1;
    double m_minZoom = 0.1;
    double m_maxZoom = 10.0;
    CRectangle m_feedbackFrame;
    bool m_updatesImmediate = true;
    // The united area and flags of deferred requests; they gather content only while
    // m_updatesImmediate is false.
    CRectangle m_pendingRect;
    uint32_t m_pendingFlags = 0;
};

} // namespace Diagram
