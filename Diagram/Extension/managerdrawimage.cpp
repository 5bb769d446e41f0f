#include <Diagram/Extension/managerdrawimage.h>

#include <Diagram/Base/diagram.h>

#include <QImage>
#include <QPainter>

#include <cmath>

namespace Diagram::Extension
{

CManagerDrawImage::CManagerDrawImage(const QString& fileName, double scale, int32_t drawMode)
    : m_fileName(fileName), m_scale(scale), m_drawMode(drawMode), m_requestedSize(CSize::Undefined),
      m_image(std::make_unique<QImage>())
{
}

CManagerDrawImage::~CManagerDrawImage()
{
    ReleasePainter();
}

bool CManagerDrawImage::BeginDraw()
{
    CDiagram* diagram = GetDiagram();
    if (!diagram)
        return false;
    const CSizeQuarto& quarto = diagram->GetSize();
    const CSize extent(quarto.GetHorizontal(), quarto.GetVertical());
    const bool sizeSet = m_requestedSize != CSize::Undefined;
    if (m_scale == -1.0) {
        if (!sizeSet || extent.GetWidth() <= 0.0 || extent.GetHeight() <= 0.0)
            return false;
        m_requestedSize = CSize::FitAspect(m_requestedSize, extent);
        m_scale = m_requestedSize.GetWidth() / extent.GetWidth();
    } else if (!sizeSet) {
        m_requestedSize = extent * m_scale;
    }
    SetupView(CRectangle(CPosition::Zero, m_requestedSize), CPosition::Zero, m_scale,
              static_cast<uint32_t>(m_drawMode));
    const int width = static_cast<int>(std::ceil(m_requestedSize.GetWidth()) + 1.0);
    const int height = static_cast<int>(std::ceil(m_requestedSize.GetHeight()) + 1.0);
    ReleasePainter();
    m_image = std::make_unique<QImage>(QSize(width, height), QImage::Format_RGB32);
    m_imageSize = m_image->size();
    if (m_image->isNull())
        return false;
    // The root paints only its own rectangle; with fractional extents the last column and row
    // would keep uninitialised memory.
    m_image->fill(Qt::white);
    SetPainter(new QPainter(m_image.get()));
    return CManagerDrawQt::BeginDraw();
}

bool CManagerDrawImage::EndDraw()
{
    const bool drawn = CManagerDrawQt::EndDraw();
    ReleasePainter();
    bool saved = true;
    if (!m_fileName.isEmpty())
        saved = m_image && m_image->save(m_fileName, nullptr, -1);
    m_image.reset();
    return drawn && saved;
}

} // namespace Diagram::Extension
