#include <Diagram/Widgets/managerdrawqtpdf.h>

#include <Diagram/Base/diagram.h>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace Diagram::Extension
{

CManagerDrawQtPdf::CManagerDrawQtPdf(const QString& fileName) : m_fileName(fileName) {}

CManagerDrawQtPdf::~CManagerDrawQtPdf()
{
    ReleasePainter();
}

bool CManagerDrawQtPdf::BeginDraw()
{
    CDiagram* diagram = GetDiagram();
    if (!diagram)
        return false;
    const double w = static_cast<float>(diagram->GetSize().GetHorizontal());
    const double h = static_cast<float>(diagram->GetSize().GetVertical());
    SetupView(CRectangle(0, 0, w, h), CPosition(0, 0), 1.0, 0);
    ReleasePainter();
    m_printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    m_printer->setOutputFileName(m_fileName);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    // Device pixels of the printer, at its (screen) resolution, in points for the page size.
    const double toPoints = 72.0 / m_printer->resolution();
    const QPageSize page(QSizeF((w + 2 * Margin) * toPoints, (h + 2 * Margin) * toPoints),
                         QPageSize::Point, QString(), QPageSize::ExactMatch);
    const double margin = Margin * toPoints;
    m_printer->setPageLayout(QPageLayout(page, QPageLayout::Portrait,
                                         QMarginsF(margin, margin, margin, margin),
                                         QPageLayout::Point, QMarginsF(0, 0, 0, 0)));
    auto* painter = new QPainter;
    if (!painter->begin(m_printer.get())) {
        delete painter;
        return false;
    }
    SetPainter(painter);
    return CManagerDrawQt::BeginDraw();
}

bool CManagerDrawQtPdf::EndDraw()
{
    CManagerDrawQt::EndDraw();
    ReleasePainter();
    m_printer.reset();
    return true;
}

} // namespace Diagram::Extension
