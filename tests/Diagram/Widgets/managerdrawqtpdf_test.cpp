/*
 * Draws a diagram to a PDF surface and reads the file back to check its page count and page size.
 * A second test checks that a surface with no diagram refuses to begin and leaves no file.
 */
#include "../guiapplication.h"

#include <Diagram/ERD/model.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Widgets/managerdrawqtpdf.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Diagram::ERD::CModel;
using Diagram::Extension::CManagerDrawQtPdf;

TEST(CManagerDrawQtPdf, WritesOnePageOfTheDiagramPlusItsMargins)
{
    DiagramTest::GuiApp();
    QTemporaryDir dir;
    const QString name = dir.filePath("diagram.pdf");
    Diagram::CManagerEditor editor;
    auto* model = new CModel;
    model->SetExtents(0, 0, 800, 600);
    model->AttachEditor(&editor);
    {
        // The surface is destroyed at the end of this block, before the file is opened for
        // reading.
        CManagerDrawQtPdf surface(name);
        EXPECT_TRUE(model->Draw(&surface));
        EXPECT_EQ(surface.GetScale(), 1.0);
        EXPECT_EQ(surface.GetOptions(), 0u); // the editor view, pens not cosmetic
    }
    model->RemoveHierarchy();

    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Latin-1 maps each byte to one character, so binary streams survive, and the explicit size
    // carries the conversion past zero bytes.
    const QString pdf = QString::fromLatin1(bytes.constData(), bytes.size());
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // The final class keeps the page tree's /Pages entry out of the count.
    EXPECT_EQ(pdf.count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
    const QRegularExpressionMatch box =
        QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]")
            .match(pdf);
    ASSERT_TRUE(box.hasMatch());
    // The page is given in points (rounded to whole ones); the printer's device pixels are at
    // screen resolution.
    const double pixelsPerPoint = QPrinter(QPrinter::ScreenResolution).resolution() / 72.0;
    // 800 plus 40 for the margins is 840. At 96 dots per inch, for example, that is 630 points.
    EXPECT_NEAR(box.captured(1).toDouble() * pixelsPerPoint, 840.0, 1.0);
    EXPECT_NEAR(box.captured(2).toDouble() * pixelsPerPoint, 640.0, 1.0);
}

TEST(CManagerDrawQtPdf, WritesNothingWithoutADiagram)
{
    DiagramTest::GuiApp();
    QTemporaryDir dir;
    CManagerDrawQtPdf surface(dir.filePath("none.pdf"));
    EXPECT_FALSE(surface.BeginDraw());
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
}
