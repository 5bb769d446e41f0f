#pragma once

#include <Diagram/Extension/managerdrawqt.h>

#include <QString>

#include <memory>

class QPrinter;

namespace Diagram::Extension
{

// Prints a diagram as a one-page PDF: the page is the diagram's size with 20 device pixels of
// margin on every side, drawn as the editor view shows it.
class CManagerDrawQtPdf : public CManagerDrawQt
{
public:
    explicit CManagerDrawQtPdf(const QString& fileName);
    ~CManagerDrawQtPdf() override;

    bool BeginDraw() override;
    bool EndDraw() override;

    static constexpr double Margin = 20.0;

private:
    std::unique_ptr<QPrinter> m_printer;
    QString m_fileName;
};

} // namespace Diagram::Extension
