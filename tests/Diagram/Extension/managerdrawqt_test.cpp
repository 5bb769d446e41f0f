/*
 * Checks a drawing surface that paints through a QPainter, partly by reading its pens, brush, font
 * and pixels after single calls, and partly by comparing whole images with those that direct Qt
 * calls give. Fixture tests work on a fresh 60x40 white image with a painter already attached, so
 * state set in one test does not reach the next. The last test gathers hand-picked and random
 * figures in one list, draws each through the surface and through plain QPainter calls on
 * identically prepared images, and requires equal pixels. DiagramTest::GuiApp() is called before
 * the first painter is opened.
 */
#include "../guiapplication.h"

#include <algorithm>
#include <Diagram/Extension/managerdrawqt.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <random>
#include <string>
#include <vector>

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
    // The painter is handed to the surface and never deleted by the fixture. The destructor body
    // calls ReleasePainter() before any member is destroyed, so painting ends while the image
    // still exists.
    QtSurface() : image(60, 40, QImage::Format_RGB32)
    {
        DiagramTest::GuiApp();
        image.fill(Qt::white);
        painter = new QPainter(&image);
        surface.SetPainter(painter);
    }
    ~QtSurface() override { surface.ReleasePainter(); }

    // Anything but pure white counts as painted, so a white fill does not show up here. The
    // coordinates must lie inside the 60x40 image.
    bool Painted(int x, int y) const { return image.pixel(x, y) != qRgb(255, 255, 255); }

    QImage image;
    // Kept so that tests can read the pen and font the painter itself holds, beside the surface's
    // own copies. Not to be used after ReleasePainter().
    QPainter* painter;
    CManagerDrawQt surface;
};

// The state calls of a surface that draws bands side by side, each from the state the drawing
// starts with.
class CBandSurface : public CManagerDrawQt
{
public:
    using CManagerDrawQt::OwnDrawState;
    using CManagerDrawQt::RestoreDrawState;
    using CManagerDrawQt::SaveDrawState;
    using CManagerDrawQt::stDrawState;
};

} // namespace

// Qt pens and brushes share their data by reference count, and isDetached() is true only for a
// sole holder. The test follows that count: sole holder after saving, shared after restoring, sole
// holder again once OwnDrawState() has given the surface data of its own. Both a solid fill and
// -1, no fill, go through the same steps.
TEST(CManagerDrawQt, OwnDrawStateKeepsThePensButSharesNoneOfTheirData)
{
    DiagramTest::GuiApp();
    for (const int32_t fill : {0x00FF00, -1}) {
        CBandSurface::stDrawState state;
        {
            // This surface must be gone before the count is checked, since its own pens could
            // otherwise still hold the data saved in the state.
            CBandSurface from;
            from.SetLineStyle(CManagerDraw::LineDashed, 2);
            from.SetColor(CManagerDraw::ColorLine, 0x336699);
            from.SetColor(CManagerDraw::ColorText, 0x112233);
            from.SetColor(CManagerDraw::ColorFill, fill);
            state = from.SaveDrawState();
        }
        // Without this starting point the checks at the end would not show that OwnDrawState() was
        // what ended the sharing.
        ASSERT_TRUE(state.linePen.isDetached());
        CBandSurface surface;
        surface.RestoreDrawState(state);
        EXPECT_FALSE(state.linePen.isDetached());
        surface.OwnDrawState();
        // These compare by value, so they hold although the surface and the state no longer use
        // the same data.
        EXPECT_EQ(surface.GetLinePen(), state.linePen) << fill;
        EXPECT_EQ(surface.GetTextPen(), state.textPen) << fill;
        EXPECT_EQ(surface.GetFillBrush(), state.fillBrush) << fill;
        EXPECT_EQ(surface.GetLinePen().style(), Qt::DashLine);
        EXPECT_EQ(surface.GetLinePen().width(), 2);
        EXPECT_EQ(surface.GetFillBrush().style(), fill < 0 ? Qt::NoBrush : Qt::SolidPattern);
        // The state's pens and brush are counted in no one else's.
        EXPECT_TRUE(state.linePen.isDetached()) << fill;
        EXPECT_TRUE(state.textPen.isDetached()) << fill;
        EXPECT_TRUE(state.fillBrush.isDetached()) << fill;
    }
}

TEST(CManagerDrawQt, MapsTextFlagsToQt)
{
    // Flags of 0 give TextSingleLine alone, with no alignment added. In the 65 case word wrap
    // takes the place of TextSingleLine; the other cases keep the single line and add only the
    // alignments asked for.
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

// The four arguments are two corners, and the expected size is the distance between the truncated
// ones: 10.7 and 30.9 become 10 and 30, so the width is 20. The negative corner tells truncation
// from flooring: -3.5 must give -3, not -4, and the width up to 4 is then 7.
TEST(CManagerDrawQt, TruncatesRectanglesTowardZero)
{
    EXPECT_EQ(CManagerDrawQt::ToQRect(CRectangle(10.7, 2.2, 30.9, 12.5)), QRect(10, 2, 20, 10));
    EXPECT_EQ(CManagerDrawQt::ToQRect(CRectangle(-3.5, -1.5, 4, 4)), QRect(-3, -1, 7, 5));
}

// Reads the state before any setter has run and before a view is set up. A pen of width 0 is
// cosmetic in Qt: it draws one device pixel wide under any transform.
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

// The bits are tested in the order 1, 2, 4, 8 and the first one set decides: 7 has bit 1 and gives
// no pen, 6 has bit 2 and stays solid although bit 4 is set, 12 has bit 4 and is dashed although
// bit 8 is set. The width is truncated, 2.9 to 2.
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
        // The new pen must reach the painter at once, not just the surface's stored copy.
        EXPECT_EQ(painter->pen().style(), c.style);
    }
    // The stored style is what a new line colour gets.
    surface.SetLineStyle(4, 1.0);
    // Colour -1 switches the pen to NoPen but must not overwrite the stored style 4; otherwise the
    // next real colour could not bring the dashes back.
    surface.SetColor(CManagerDraw::ColorLine, -1);
    EXPECT_EQ(surface.GetLinePen().style(), Qt::NoPen);
    surface.SetColor(CManagerDraw::ColorLine, 0x123456);
    EXPECT_EQ(surface.GetLinePen().style(), Qt::DashLine);
    EXPECT_EQ(surface.GetLinePen().color(), QColor(0x12, 0x34, 0x56));
    EXPECT_FALSE(surface.GetLinePen().isCosmetic());
}

// A cosmetic pen keeps its width in device pixels whatever the painter's transform. The option is
// given to SetupView() and shows in the pen once SetLineStyle() has run.
TEST_F(QtSurface, OverviewModeMakesLinePensCosmetic)
{
    surface.SetupView(CRectangle(0, 0, 60, 40), CPosition(0, 0), 0.5,
                      CManagerDraw::OptionCosmeticLines);
    surface.SetLineStyle(2, 3.0);
    EXPECT_TRUE(surface.GetLinePen().isCosmetic());
    // The view is set up again without the option, and setting a colour afterwards must not clear
    // the pen's cosmetic flag.
    surface.SetupView(CRectangle(0, 0, 60, 40), CPosition(0, 0), 1, 0);
    surface.SetColor(CManagerDraw::ColorLine, 0);
    EXPECT_TRUE(surface.GetLinePen().isCosmetic()); // once cosmetic, always
}

TEST_F(QtSurface, FontsTruncateThePixelSizeAndApplyStyleBits)
{
    surface.SetFont("Arial", 12.9);
    EXPECT_EQ(surface.GetFont().pixelSize(), 12);
    // family() returns the name that was asked for, not the font Qt finally picks, so this holds
    // where Arial is not installed.
    EXPECT_EQ(surface.GetFont().family(), QString("Arial"));
    surface.SetFontStyle(CManagerDraw::FontBold | CManagerDraw::FontUnderline);
    EXPECT_EQ(surface.GetFont().weight(), QFont::Bold);
    EXPECT_TRUE(surface.GetFont().underline());
    EXPECT_FALSE(surface.GetFont().italic());
    EXPECT_EQ(painter->font().weight(), QFont::Bold);
    // The style bits replace the earlier ones instead of adding to them, so the weight falls back
    // to Normal.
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

    // With the pen off, the fill is read at (45, 15), well inside the rectangle from (40, 10) to
    // (50, 20).
    surface.SetColor(CManagerDraw::ColorFill, 0x0000FF);
    surface.SetColor(CManagerDraw::ColorLine, -1);
    surface.DrawRectangles(CRectangle(40, 10, 50, 20));
    EXPECT_EQ(image.pixel(45, 15), qRgb(0, 0, 255));

    // copy() makes a deep copy, so painting that follows cannot change the picture compared
    // against.
    const QImage before = image.copy();
    // The line colour is still -1 from above, which is why the pen expected on the painter after
    // DrawText() is NoPen.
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
    // The green fill is set, yet the inside stays white. DrawPath() must do this without losing
    // the surface's brush, which the polygon below needs and the last check reads.
    surface.DrawPath({CPosition(5, 5), CPosition(25, 5), CPosition(25, 25), CPosition(5, 25)});
    EXPECT_FALSE(Painted(15, 15));
    surface.DrawPolygon({CPosition(30, 5), CPosition(50, 5), CPosition(50, 25), CPosition(30, 25)});
    EXPECT_EQ(image.pixel(40, 15), qRgb(0, 255, 0));
    EXPECT_EQ(surface.GetFillBrush().style(), Qt::SolidPattern);
}

TEST_F(QtSurface, ImagesAreCentredAtTheirNaturalSize)
{
    // Centring a 10x6 image in 30x20 puts its corner at (30 - 10) / 2 = 10 and (20 - 6) / 2 = 7,
    // so it covers columns 10 to 19 and rows 7 to 12. The unpainted checks take the pixels just
    // outside, which would be hit if the image were scaled to the rectangle.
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

// Widths depend on the fonts installed, so normal and bold are only compared with each other, at
// the same size. The empty string is the one case with an exact value.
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

namespace
{

// One figure drawn by the surface and by Qt's own stroker on identical painters.
struct AxisFigure {
    std::vector<QPoint> points; // a path; two points are also drawn as one line
    QRect rect;                 // drawn when points is empty
    int dx = 0, dy = 0;         // the painter's translation
    QRect clip;                 // in device pixels, none when empty
    int32_t lineStyle = CManagerDraw::LineSolid;
    // Truncated to whole pixels on both sides; 0 is Qt's one-pixel cosmetic pen.
    double lineWidth = 0.0;
    // Colour as 0xRRGGBB, or -1 for no fill.
    int32_t fill = 0xC0D0E0;
    // Must be a real colour: DrawWithQt() would turn -1 into white, while the surface takes it as
    // no pen. Use LineNone for that.
    int32_t line = 0x102030;
};

// An empty point list selects the rectangle. With bAsLine the figure needs at least two points,
// and only the first two are used.
QImage DrawWithSurface(const AxisFigure& f, bool bAsLine)
{
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(qRgb(250, 250, 250));
    auto* painter = new QPainter(&image);
    if (!f.clip.isEmpty())
        painter->setClipRect(f.clip);
    // Translating only after the clip is set keeps the clip in device pixels, because QPainter
    // reads a clip rectangle in the coordinates in force at that moment.
    painter->translate(f.dx, f.dy);
    CManagerDrawQt surface;
    surface.SetPainter(painter);
    surface.SetLineStyle(f.lineStyle, f.lineWidth);
    surface.SetColor(CManagerDraw::ColorLine, f.line);
    surface.SetColor(CManagerDraw::ColorFill, f.fill);
    if (f.points.empty()) {
        // The far corner is x + width, not QRect::right(), which is one less. The 30x20 rectangle
        // at (10, 10) is passed as corners (10, 10) and (40, 30), which give the same size back.
        surface.DrawRectangles(CRectangle(f.rect.x(), f.rect.y(), f.rect.x() + f.rect.width(),
                                          f.rect.y() + f.rect.height()));
    } else if (bAsLine) {
        surface.DrawLines(CPosition(f.points[0].x(), f.points[0].y()),
                          CPosition(f.points[1].x(), f.points[1].y()));
    } else {
        CManagerDraw::TPositions positions;
        for (const QPoint& p : f.points)
            positions.emplace_back(p.x(), p.y());
        surface.DrawPath(positions);
    }
    surface.ReleasePainter();
    return image;
}

// The reference picture. Background, clip, translation and pen must be set up just as in
// DrawWithSurface(), or the images would differ for reasons other than the drawing.
QImage DrawWithQt(const AxisFigure& f, bool bAsLine)
{
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(qRgb(250, 250, 250));
    QPainter painter(&image);
    if (!f.clip.isEmpty())
        painter.setClipRect(f.clip);
    painter.translate(f.dx, f.dy);
    QPen pen(QColor((f.line >> 16) & 0xFF, (f.line >> 8) & 0xFF, f.line & 0xFF));
    pen.setWidth(static_cast<int>(f.lineWidth));
    // Only dashed and none are told apart and everything else becomes solid, so a dotted figure
    // would be compared with a solid line.
    pen.setStyle(f.lineStyle == CManagerDraw::LineDashed ? Qt::DashLine
                 : f.lineStyle == CManagerDraw::LineNone ? Qt::NoPen
                                                         : Qt::SolidLine);
    painter.setPen(pen);
    if (f.fill == -1)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(QColor((f.fill >> 16) & 0xFF, (f.fill >> 8) & 0xFF, f.fill & 0xFF));
    if (f.points.empty()) {
        painter.drawRects(&f.rect, 1);
    } else if (bAsLine) {
        const QLine line(f.points[0], f.points[1]);
        painter.drawLines(&line, 1);
    } else {
        QPainterPath path;
        path.moveTo(f.points[0]);
        for (size_t i = 1; i < f.points.size(); ++i)
            path.lineTo(f.points[i]);
        // DrawPath() does not fill, while drawPath() would fill even an open path with the current
        // brush.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    return image;
}

// Names the figure when a comparison fails. The clip is written as top row and height: 8+8 means
// rows 8 to 15, and 0+0 means no clip.
std::string Describe(const AxisFigure& f)
{
    std::string text =
        "clip " + std::to_string(f.clip.y()) + "+" + std::to_string(f.clip.height()) + " points";
    for (const QPoint& p : f.points)
        text += " (" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
    text += " rect " + std::to_string(f.rect.x()) + "," + std::to_string(f.rect.y()) + " " +
            std::to_string(f.rect.width()) + "x" + std::to_string(f.rect.height());
    text += " shift " + std::to_string(f.dx) + "," + std::to_string(f.dy) + " style " +
            std::to_string(f.lineStyle) + " width " + std::to_string(f.lineWidth) + " fill " +
            std::to_string(f.fill);
    return text;
}

} // namespace

// Axis-aligned lines and rectangles take a shortcut past Qt's stroker: it must give the very
// pixels the stroker gives, including where the stroker's own rules leave pixels out (one-pixel
// segments, paths that never move, figures cut by the image's edge) and where the shortcut
// does not apply (dashes, wider pens, no pen).
TEST(CManagerDrawQt, AxisLinesAndRectanglesGiveTheStrokersPixels)
{
    DiagramTest::GuiApp();
    std::vector<AxisFigure> figures;
    auto path = [](std::vector<QPoint> points) {
        AxisFigure f;
        f.points = std::move(points);
        return f;
    };
    auto rect = [](int x, int y, int w, int h) {
        AxisFigure f;
        f.rect = QRect(x, y, w, h);
        return f;
    };
    // The variations further down pick figures by position: 0 and 1 are open paths, 8 the plain
    // rectangle, 9 the one along the image's edges and 12 the one cut on the left. Inserting a
    // figure among these would change what is varied.
    figures.push_back(path({{5, 5}, {70, 5}, {70, 50}, {10, 50}}));
    figures.push_back(path({{70, 50}, {5, 50}, {5, 5}, {60, 5}})); // every turn reversed
    figures.push_back(path({{10, 10}, {11, 10}, {11, 30}}));       // one-pixel segment
    figures.push_back(path({{10, 10}, {10, 10}, {10, 30}, {40, 30}}));
    figures.push_back(path({{20, 20}, {20, 20}}));                 // never moves
    figures.push_back(path({{-10, 20}, {40, 20}, {40, 70}}));      // leaves the image
    figures.push_back(path({{5, 5}, {40, 30}}));                   // not along an axis
    figures.push_back(path({{79, 0}, {0, 0}, {0, 59}, {79, 59}})); // on the very edges
    figures.push_back(rect(10, 10, 30, 20));
    // An outline reaches x + width and y + height, so 79x59 paints the last column and row of the
    // 80x60 image.
    figures.push_back(rect(0, 0, 79, 59));
    figures.push_back(rect(10, 10, 1, 20));
    figures.push_back(rect(10, 10, 0, 0));
    figures.push_back(rect(-5, 10, 30, 20));
    figures.push_back(rect(60, 40, 30, 30));
    {
        // A copy rather than a reference, because push_back() may move the list's elements.
        AxisFigure f = figures[0];
        f.dx = 3;
        f.dy = -2;
        figures.push_back(f);
        f = figures[8];
        f.dx = -7;
        f.dy = 4;
        figures.push_back(f);
        for (int32_t style : {int32_t(CManagerDraw::LineDashed), int32_t(CManagerDraw::LineNone)}) {
            for (size_t base : {size_t(0), size_t(8)}) {
                f = figures[base];
                f.lineStyle = style;
                figures.push_back(f);
            }
        }
        // Unlike the default width 0, a width of 1 is not cosmetic though it is also one pixel
        // wide here; a width of 2 is one of the wider pens.
        for (double width : {1.0, 2.0}) {
            for (size_t base : {size_t(1), size_t(8)}) {
                f = figures[base];
                f.lineWidth = width;
                figures.push_back(f);
            }
        }
        f = figures[8];
        f.fill = -1;
        figures.push_back(f);
        // The first three bands cut by rows and hold edges of the base figures: row 5 lies in the
        // first, row 10 in the second, row 50 in the third. The last keeps columns 20 to 49 and so
        // cuts horizontal lines at both ends.
        for (const QRect& band :
             {QRect(0, 0, 80, 8), QRect(0, 8, 80, 8), QRect(0, 48, 80, 12), QRect(20, 0, 30, 60)}) {
            for (size_t base : {size_t(0), size_t(1), size_t(8), size_t(9), size_t(12)}) {
                f = figures[base];
                f.clip = band;
                figures.push_back(f);
            }
        }
    }
    // And a fixed-seed spread of short and long orthogonal paths and rectangles.
    std::mt19937 random(2024);
    // Coordinates reach a few pixels beyond the image. Taken modulo 50 they give band tops from -4
    // to 49, as % keeps the sign, and 1 + length * 4 gives heights of 1, 5, 9 or 13.
    std::uniform_int_distribution<int> coordinate(-4, 83), length(0, 3), shift(-3, 3);
    for (int i = 0; i < 400; ++i) {
        AxisFigure f;
        // Every third figure is drawn in a band of rows, as the image export draws.
        if (i % 3 == 1)
            f.clip = QRect(0, coordinate(random) % 50, 80, 1 + length(random) * 4);
        f.dx = shift(random);
        f.dy = shift(random);
        f.lineWidth = i % 5 == 0 ? 1.0 : 0.0;
        if (i % 4 == 3) {
            // Half a coordinate runs from -2 to 41, so zero and slightly negative sizes can occur.
            // When i is a multiple of 3 the width is only 0 to 3.
            f.rect = QRect(coordinate(random), coordinate(random),
                           i % 3 ? coordinate(random) / 2 : length(random), coordinate(random) / 2);
        } else {
            QPoint p(coordinate(random), coordinate(random));
            f.points.push_back(p);
            // Steps change x and y in turn, so each segment lies along an axis. Odd i jumps to any
            // coordinate; even i moves by length - 1, that is -1 to 2, which yields one-pixel and
            // zero-length segments.
            for (int n = 0; n < 1 + i % 4; ++n) {
                const int value =
                    i % 2 ? coordinate(random) : (n % 2 ? p.y() : p.x()) + length(random) - 1;
                if (n % 2)
                    p.setY(value);
                else
                    p.setX(value);
                f.points.push_back(p);
            }
        }
        figures.push_back(f);
    }
    // Lines of a large picture run far past the window of the canvas they are painted on, in
    // every direction, turning on it or off it.
    figures.push_back(path({{40, -30000}, {40, 30}, {-30000, 30}}));
    figures.push_back(path({{40, 30000}, {40, 30}, {30000, 30}}));
    figures.push_back(path({{-30000, 30}, {40, 30}, {40, -30000}}));
    figures.push_back(path({{30000, 30}, {40, 30}, {40, 30000}}));
    figures.push_back(path({{40, -30000}, {40, 30}, {-30, 30}, {-30, 40}}));
    // A coin of 0, one chance in three, sends a step far outside the image; the other steps stay
    // near it.
    std::uniform_int_distribution<int> far(-5000, 5000), coin(0, 2);
    for (int i = 0; i < 600; ++i) {
        AxisFigure f;
        if (i % 2)
            f.clip = QRect(0, coordinate(random) % 50, 80, 1 + length(random) * 4);
        f.dx = shift(random);
        QPoint p(coordinate(random), coordinate(random));
        f.points.push_back(p);
        for (int n = 0; n < 1 + i % 4; ++n) {
            const int value = coin(random) == 0 ? far(random) : coordinate(random);
            // Adding i lets odd figures start with a vertical step and even ones with a horizontal
            // step.
            if ((n + i) % 2)
                p.setY(value);
            else
                p.setX(value);
            f.points.push_back(p);
        }
        // The first point is generated near the image, so reversing makes some paths come in from
        // far away instead of running out.
        if (i % 5 == 0)
            std::reverse(f.points.begin(), f.points.end());
        figures.push_back(f);
    }
    for (const AxisFigure& f : figures) {
        EXPECT_EQ(DrawWithSurface(f, false), DrawWithQt(f, false)) << Describe(f);
        // Two-point figures are drawn again through DrawLines(), a separate entry from DrawPath().
        if (f.points.size() == 2) {
            EXPECT_EQ(DrawWithSurface(f, true), DrawWithQt(f, true)) << "line " << Describe(f);
        }
    }
}
