#include "../guiapplication.h"

#include <Diagram/Extension/managerdrawqt.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using Diagram::CManagerDraw;
using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::Extension::CManagerDrawQt;

namespace
{

// A Qt surface painting on a white image at scale 1, with no world transform.
class QtSurface : public ::testing::Test
{
protected:
    QtSurface() : image(60, 40, QImage::Format_RGB32)
    {
        DiagramTest::GuiApp();
        image.fill(Qt::white);
        painter = new QPainter(&image);
        surface.SetPainter(painter);
    }
    ~QtSurface() override { surface.ReleasePainter(); }

    bool Painted(int x, int y) const { return image.pixel(x, y) != qRgb(255, 255, 255); }

    QImage image;
    QPainter* painter;
    CManagerDrawQt surface;
};

} // namespace

TEST(CManagerDrawQt, MapsTextFlagsToQt)
{
    struct Case {
        int32_t flags;
        int qt;
    };
    const Case cases[] = {
        {0, Qt::TextSingleLine},
        {CManagerDraw::AlignLeft | CManagerDraw::AlignVCenter,
         Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter},
        {65, Qt::AlignLeft | Qt::TextWordWrap},
        {CManagerDraw::AlignCenter, Qt::TextSingleLine | Qt::AlignCenter},
        {CManagerDraw::AlignRight | CManagerDraw::AlignBottom,
         Qt::TextSingleLine | Qt::AlignRight | Qt::AlignBottom},
        {CManagerDraw::AlignTop, Qt::TextSingleLine | Qt::AlignTop},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CManagerDrawQt::ToQtTextFlags(c.flags), c.qt) << c.flags;
}

TEST(CManagerDrawQt, TruncatesRectanglesTowardZero)
{
    EXPECT_EQ(CManagerDrawQt::ToQRect(CRectangle(10.7, 2.2, 30.9, 12.5)), QRect(10, 2, 20, 10));
    EXPECT_EQ(CManagerDrawQt::ToQRect(CRectangle(-3.5, -1.5, 4, 4)), QRect(-3, -1, 7, 5));
}

TEST_F(QtSurface, StartsWithAWhiteBrushAndOnePixelBlackPens)
{
    EXPECT_EQ(surface.GetFillBrush().style(), Qt::SolidPattern);
    EXPECT_EQ(surface.GetFillBrush().color(), QColor(255, 255, 255, 255));
    EXPECT_EQ(surface.GetLinePen().color(), QColor(0, 0, 0, 255));
    EXPECT_EQ(surface.GetLinePen().width(), 0);
    EXPECT_EQ(surface.GetTextPen().style(), Qt::SolidLine);
    EXPECT_EQ(surface.GetScale(), 0.0);
    EXPECT_TRUE(surface.GetTarget().IsUndefined());
}

TEST_F(QtSurface, LineStyleBitsTakeTheFirstMatch)
{
    struct Case {
        int32_t bits;
        Qt::PenStyle style;
    };
    const Case cases[] = {{0, Qt::SolidLine}, {1, Qt::NoPen},     {6, Qt::SolidLine},
                          {4, Qt::DashLine},  {12, Qt::DashLine}, {8, Qt::DotLine},
                          {7, Qt::NoPen}};
    for (const Case& c : cases) {
        surface.SetLineStyle(c.bits, 2.9);
        EXPECT_EQ(surface.GetLinePen().style(), c.style) << c.bits;
        EXPECT_EQ(surface.GetLinePen().width(), 2);
        EXPECT_EQ(painter->pen().style(), c.style);
    }
    // The stored style is what a new line colour gets.
    surface.SetLineStyle(4, 1.0);
    surface.SetColor(CManagerDraw::ColorLine, -1);
    EXPECT_EQ(surface.GetLinePen().style(), Qt::NoPen);
    surface.SetColor(CManagerDraw::ColorLine, 0x123456);
    EXPECT_EQ(surface.GetLinePen().style(), Qt::DashLine);
    EXPECT_EQ(surface.GetLinePen().color(), QColor(0x12, 0x34, 0x56));
    EXPECT_FALSE(surface.GetLinePen().isCosmetic());
}

TEST_F(QtSurface, OverviewModeMakesLinePensCosmetic)
{
    surface.SetupView(CRectangle(0, 0, 60, 40), CPosition(0, 0), 0.5,
                      CManagerDraw::OptionCosmeticLines);
    surface.SetLineStyle(2, 3.0);
    EXPECT_TRUE(surface.GetLinePen().isCosmetic());
    surface.SetupView(CRectangle(0, 0, 60, 40), CPosition(0, 0), 1, 0);
    surface.SetColor(CManagerDraw::ColorLine, 0);
    EXPECT_TRUE(surface.GetLinePen().isCosmetic()); // once cosmetic, always
}

TEST_F(QtSurface, FontsTruncateThePixelSizeAndApplyStyleBits)
{
    surface.SetFont("Arial", 12.9);
    EXPECT_EQ(surface.GetFont().pixelSize(), 12);
    EXPECT_EQ(surface.GetFont().family(), QString("Arial"));
    surface.SetFontStyle(CManagerDraw::FontBold | CManagerDraw::FontUnderline);
    EXPECT_EQ(surface.GetFont().weight(), QFont::Bold);
    EXPECT_TRUE(surface.GetFont().underline());
    EXPECT_FALSE(surface.GetFont().italic());
    EXPECT_EQ(painter->font().weight(), QFont::Bold);
    surface.SetFontStyle(CManagerDraw::FontItalic | CManagerDraw::FontStrikeOut);
    EXPECT_EQ(surface.GetFont().weight(), QFont::Normal);
    EXPECT_TRUE(surface.GetFont().italic());
    EXPECT_TRUE(surface.GetFont().strikeOut());
    EXPECT_EQ(surface.GetFont().pixelSize(), 12); // the style keeps the size
}

TEST_F(QtSurface, NoColourMeansNoFillNoOutlineAndInvisibleText)
{
    surface.SetColor(CManagerDraw::ColorFill, -1);
    surface.SetColor(CManagerDraw::ColorLine, 0xFF0000);
    surface.DrawRectangles(CRectangle(10, 10, 30, 30));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_FALSE(Painted(20, 20));

    surface.SetColor(CManagerDraw::ColorFill, 0x0000FF);
    surface.SetColor(CManagerDraw::ColorLine, -1);
    surface.DrawRectangles(CRectangle(40, 10, 50, 20));
    EXPECT_EQ(image.pixel(45, 15), qRgb(0, 0, 255));

    const QImage before = image.copy();
    surface.SetColor(CManagerDraw::ColorText, -1);
    surface.SetFont("Arial", 20);
    surface.DrawText("WWW", CRectangle(0, 0, 60, 40), CManagerDraw::AlignLeft);
    EXPECT_EQ(image, before);
    // The line pen comes back after the text.
    EXPECT_EQ(painter->pen().style(), Qt::NoPen);
}

TEST_F(QtSurface, EdgesAreTruncatedNotRounded)
{
    surface.SetColor(CManagerDraw::ColorLine, 0x000000);
    surface.DrawLines(CPosition(10.7, 5.9), CPosition(10.7, 30.2));
    EXPECT_TRUE(Painted(10, 20));
    EXPECT_FALSE(Painted(11, 20));
    surface.SetColor(CManagerDraw::ColorFill, -1);
    surface.DrawRectangles(CRectangle(20.9, 5.5, 40.9, 25.5));
    EXPECT_TRUE(Painted(20, 15));
    EXPECT_FALSE(Painted(21, 15));
    EXPECT_TRUE(Painted(40, 15));
}

TEST_F(QtSurface, EmptyPathsAndPolygonsDrawNothing)
{
    const QImage before = image.copy();
    surface.DrawPath({});
    surface.DrawPolygon({});
    EXPECT_EQ(image, before);
    // A path is never filled, a polygon is.
    surface.SetColor(CManagerDraw::ColorFill, 0x00FF00);
    surface.DrawPath({CPosition(5, 5), CPosition(25, 5), CPosition(25, 25), CPosition(5, 25)});
    EXPECT_FALSE(Painted(15, 15));
    surface.DrawPolygon({CPosition(30, 5), CPosition(50, 5), CPosition(50, 25), CPosition(30, 25)});
    EXPECT_EQ(image.pixel(40, 15), qRgb(0, 255, 0));
    EXPECT_EQ(surface.GetFillBrush().style(), Qt::SolidPattern);
}

TEST_F(QtSurface, ImagesAreCentredAtTheirNaturalSize)
{
    QImage red(10, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    surface.DrawImage(red, CRectangle(0, 0, 30, 20)); // corner at (10, 7)
    EXPECT_EQ(image.pixel(10, 7), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(19, 12), qRgb(255, 0, 0));
    EXPECT_FALSE(Painted(9, 7));
    EXPECT_FALSE(Painted(20, 12));
    // The origin is added to the rectangle.
    surface.TranslateBy(30, 0);
    surface.DrawImage(red, CRectangle(0, 0, 30, 20));
    surface.TranslateBy(-30, 0);
    EXPECT_EQ(image.pixel(40, 7), qRgb(255, 0, 0));
}

TEST_F(QtSurface, MeasuresTextInThePaintersFont)
{
    surface.SetFont("Arial", 9);
    const double normal = surface.GetTextWidth("Person");
    surface.SetFontStyle(CManagerDraw::FontBold);
    const double bold = surface.GetTextWidth("Person");
    EXPECT_GT(normal, 0.0);
    EXPECT_GT(bold, normal);
    EXPECT_EQ(surface.GetTextWidth(""), 0.0);
}
