#pragma once

#include <Diagram/Extension/managerdrawqt.h>
#include <Diagram/Geometry/size.h>

#include <QString>

#include <memory>

class QImage;

namespace Diagram::Extension
{

// Draws a diagram into a new RGB32 image and saves it in the format of the file name's suffix.
class CManagerDrawImage : public CManagerDrawQt
{
public:
    // Scale -1 derives the scale from a requested size; without one the drawing is refused.
    CManagerDrawImage(const QString& fileName, double scale, int32_t drawMode);
    ~CManagerDrawImage() override;

    bool BeginDraw() override;
    // False when the drawing or the save failed: an unknown suffix, a folder that does not
    // exist, a file that cannot be written. An empty file name saves nothing and succeeds.
    bool EndDraw() override;

    void SetRequestedSize(const CSize& size) { m_requestedSize = size; }
    const CSize& GetRequestedSize() const { return m_requestedSize; }
    double GetImageScale() const { return m_scale; }
    // The size of the image the last BeginDraw created.
    QSize GetImageSize() const { return m_imageSize; }

private:
    QString m_fileName;
    double m_scale;
    int32_t m_drawMode;
    CSize m_requestedSize;
    std::unique_ptr<QImage> m_image;
    QSize m_imageSize;
};

} // namespace Diagram::Extension
