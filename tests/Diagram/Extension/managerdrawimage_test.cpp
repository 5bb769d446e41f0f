#include "../diagramtestobjects.h"
#include "../guiapplication.h"

#include <Diagram/Base/diagram.h>
#include <Diagram/ERD/comment.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/foreignkey.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/region.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablechildcolumn.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Extension/managerdrawimage.h>
#include <Diagram/Extension/managereditorqt.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/filePath/pathencoding.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

using Diagram::ERD::CModel;
using Diagram::Extension::CManagerDrawImage;

namespace
{

class ImageSurface : public ::testing::Test
{
protected:
    ImageSurface() : model(new CModel)
    {
        DiagramTest::GuiApp();
        model->AttachEditor(&editor);
    }
    ~ImageSurface() override { model->RemoveHierarchy(); }

    QString File(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    Diagram::CManagerEditor editor;
    CModel* model;
};

QRgb Rgb(int32_t color)
{
    return 0xFF000000u | static_cast<uint32_t>(color);
}

// Two pictures of one size give the same pixels; a failure names how many differ and the first.
void ExpectSamePixels(const QImage& banded, const QImage& whole)
{
    int differing = 0;
    QPoint first;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (banded.pixel(x, y) != whole.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
        }
    }
    EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y();
}

} // namespace

TEST_F(ImageSurface, EmptyModelGivesTheCeilPlusOneImageWithItsFrame)
{
    model->SetExtents(0, 0, 1000.5, 700);
    for (bool border : {true, false}) {
        model->SetBorder(border);
        const QString name = File(border ? "framed.png" : "plain.png");
        CManagerDrawImage surface(name, 1.0, 1);
        ASSERT_TRUE(model->Draw(&surface));
        QImage image(name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(1002, 701));
        const QRgb frame = border ? Rgb(0x969696) : Rgb(0xFFFFFF);
        EXPECT_EQ(image.pixel(0, 0), frame);
        EXPECT_EQ(image.pixel(500, 0), frame);
        EXPECT_EQ(image.pixel(0, 350), frame);
        EXPECT_EQ(image.pixel(1000, 700), frame);
        EXPECT_EQ(image.pixel(500, 350), Rgb(0xFFFFFF));
        // The fractional last column is never painted and must still be white.
        for (int y : {0, 350, 700})
            EXPECT_EQ(image.pixel(1001, y), Rgb(0xFFFFFF)) << y;
    }
}

TEST_F(ImageSurface, ScaleTwoDoublesTheImageAndTheTransform)
{
    model->SetExtents(10, 5, 290, 195);
    const QString name = File("double.png");
    CManagerDrawImage surface(name, 2.0, 1);
    ASSERT_TRUE(model->Draw(&surface));
    EXPECT_EQ(QImage(name).size(), QSize(601, 401));
    QTransform expected;
    expected.translate(20, 10);
    expected.scale(2, 2);
    EXPECT_EQ(surface.GetWorldTransform(), expected);
    // The diagram's top-left extent corner lands on pixel (0, 0).
    EXPECT_EQ(QImage(name).pixel(0, 0), Rgb(0x969696));
}

TEST_F(ImageSurface, WritesTheFormatOfTheSuffixAndReportsFailedSaves)
{
    model->SetExtents(0, 0, 40, 30);
    {
        CManagerDrawImage surface(File("UPPER.PNG"), 1.0, 1);
        EXPECT_TRUE(model->Draw(&surface));
        EXPECT_EQ(QImage(File("UPPER.PNG"), "PNG").size(), QSize(41, 31));
    }
    {
        CManagerDrawImage surface(File("picture.unknownsuffix"), 1.0, 1);
        EXPECT_FALSE(model->Draw(&surface));
        EXPECT_FALSE(QFileInfo::exists(File("picture.unknownsuffix")));
    }
    {
        const QString missing = File("no/such/folder/picture.png");
        CManagerDrawImage surface(missing, 1.0, 1);
        EXPECT_FALSE(model->Draw(&surface));
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
    {
        // No name: drawn, nothing saved, nothing to report.
        CManagerDrawImage surface(QString(), 1.0, 1);
        EXPECT_TRUE(model->Draw(&surface));
        EXPECT_EQ(surface.GetImageSize(), QSize(41, 31));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }
}

TEST_F(ImageSurface, RefusesWithoutADiagramOrAScale)
{
    CManagerDrawImage unattached(File("a.png"), 1.0, 1);
    EXPECT_FALSE(unattached.BeginDraw());
    model->SetExtents(0, 0, 200, 100);
    CManagerDrawImage noSize(File("b.png"), -1.0, 1);
    EXPECT_FALSE(model->Draw(&noSize));
    EXPECT_FALSE(QFileInfo::exists(File("b.png")));
}

TEST_F(ImageSurface, DerivesTheScaleFromARequestedSize)
{
    model->SetExtents(0, 0, 200, 100);
    CManagerDrawImage surface(File("fit.png"), -1.0, 1);
    surface.SetRequestedSize(Diagram::CSize(100, 100));
    ASSERT_TRUE(model->Draw(&surface));
    EXPECT_DOUBLE_EQ(surface.GetImageScale(), 0.5);
    EXPECT_EQ(QImage(File("fit.png")).size(), QSize(101, 51));
}

namespace
{

using namespace Diagram::ERD;

CTable* AddTable(CRegion* parent, int32_t& id, const char* name, double x, double y,
                 std::initializer_list<const char*> columns)
{
    auto* table = new CTable(id++);
    table->SetName(name);
    table->SetPosition(x, y);
    static_cast<Diagram::IObjectChildrenBase*>(parent)->AddChild(table);
    for (const char* columnName : columns) {
        auto* column = new CTableChildColumn(id++);
        column->SetName(columnName);
        column->SetType("varchar");
        static_cast<Diagram::IObjectChildrenBase*>(table)->AddChild(column);
    }
    return table;
}

// A diagram of test objects in drawing order, with an editor, drawn to PNGs in a folder of its
// own.
class CTestDiagram
{
public:
    CTestDiagram(double width, double height, std::initializer_list<Diagram::CObject*> objects)
        : editor(false, nullptr), diagram(new Diagram::CDiagram)
    {
        DiagramTest::GuiApp();
        diagram->SetExtents(0, 0, width, height);
        for (Diagram::CObject* object : objects)
            static_cast<Diagram::IObjectChildrenBase*>(diagram)->AddChild(object);
        diagram->AttachEditor(&editor);
        diagram->UpdateHierarchy();
    }
    ~CTestDiagram() { diagram->RemoveHierarchy(); }

    // In bands of the height given (0: in one piece), on that many threads (0: as many as the
    // processors allow), read back from the file.
    QImage Draw(const QString& name, int bandHeight, int threads = 0)
    {
        CManagerDrawImage surface(dir.filePath(name), 1.0, 1);
        surface.SetBandHeight(bandHeight);
        surface.SetDrawThreads(threads);
        EXPECT_TRUE(diagram->Draw(&surface));
        return QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32);
    }

private:
    QTemporaryDir dir;
    Diagram::Extension::CManagerEditorQt editor;
    Diagram::CDiagram* diagram;
};

// Two modules of tables joined by lines with bends, a comment with wrapped text: every kind of
// primitive, many of them across any band border.
class BandedDiagram : public ::testing::Test
{
protected:
    BandedDiagram() : editor(false, nullptr), model(new CModel)
    {
        DiagramTest::GuiApp();
        model->SetExtents(0, 0, 640.5, 530.25);
        model->SetBorder(true);
        int32_t id = 1;
        for (int m = 0; m < 2; ++m) {
            auto* module = new CRegion(id++);
            module->SetTypeCode(ErdType::Module);
            module->SetName(m ? "Billing" : "Shop");
            module->SetPosition(15 + m * 320, 20 + m * 40);
            module->SetSize(290, 450);
            static_cast<Diagram::IObjectChildrenBase*>(model)->AddChild(module);
            for (int t = 0; t < 3; ++t)
                tables.push_back(AddTable(module, id, m ? "Invoice" : "Customer",
                                          20 + 120 * (t % 2), 40 + 130 * t + 17 * m,
                                          {"id", "name", "created_at"}));
            auto* comment = new CComment(id++);
            comment->SetPosition(150, 380);
            static_cast<Diagram::IObjectChildrenBase*>(module)->AddChild(comment);
            comments.push_back(comment);
        }
        bool changed = false;
        for (size_t i = 1; i < tables.size(); ++i) {
            CForeignKey* line =
                model->CreateForeignKey(id++, tables[i], tables[(i * 4) % i], changed);
            line->SetCaption(QString("relation %1").arg(i));
            lines.push_back(line);
        }
        model->AttachEditor(&editor);
        for (CComment* comment : comments) {
            comment->SetTitle("Note");
            comment->SetText("Customers pay invoices; every invoice names the customer it bills.");
            comment->Update();
        }
    }
    ~BandedDiagram() override { model->RemoveHierarchy(); }

    // Lays the diagram out, as an export does, and draws it.
    QImage Draw(const QString& name, int bandHeight, int threads = 0)
    {
        model->PlanRoutes();
        return DrawAsRouted(name, bandHeight, threads);
    }

    // Draws the lines as they are routed now, without planning them again.
    QImage DrawAsRouted(const QString& name, int bandHeight, int threads = 0)
    {
        CManagerDrawImage surface(dir.filePath(name), 1.0, 1);
        surface.SetBandHeight(bandHeight);
        surface.SetDrawThreads(threads);
        EXPECT_TRUE(model->Draw(&surface));
        const QImage image = QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.size(), surface.GetImageSize());
        return image;
    }

    // Where every table and line lies.
    std::vector<std::vector<Diagram::CPosition>> Layout() const
    {
        std::vector<std::vector<Diagram::CPosition>> layout;
        for (CForeignKey* line : lines)
            layout.push_back(line->GetRoute());
        for (CTable* table : tables) {
            const Diagram::CRectangle r = table->GetAbsoluteRectangle();
            layout.push_back({{r.GetLeft(), r.GetTop()}, {r.GetRight(), r.GetBottom()}});
        }
        return layout;
    }

    QTemporaryDir dir;
    Diagram::Extension::CManagerEditorQt editor;
    CModel* model;
    std::vector<CComment*> comments;
    std::vector<CTable*> tables;
    std::vector<CForeignKey*> lines;
};

} // namespace

// Drawing reads the laid-out diagram and changes nothing: a diagram not laid out yet keeps its
// lines' routes when drawn, and one laid out gives the same pixels each time it is drawn.
TEST_F(BandedDiagram, DrawingMovesNothingAndGivesTheSamePixelsTwice)
{
    const auto unplanned = Layout();
    ASSERT_FALSE(DrawAsRouted("unplanned.png", 0).isNull());
    EXPECT_EQ(unplanned, Layout());
    model->PlanRoutes();
    const auto planned = Layout();
    ASSERT_NE(unplanned, planned);
    const QImage first = DrawAsRouted("first.png", 0);
    EXPECT_EQ(planned, Layout());
    const QImage second = DrawAsRouted("second.png", 0);
    EXPECT_EQ(planned, Layout());
    ASSERT_EQ(first.size(), second.size());
    ExpectSamePixels(second, first);
}

TEST_F(BandedDiagram, BandsGiveThePixelsOfTheImageInOnePiece)
{
    const QImage whole = Draw("whole.png", 0);
    ASSERT_FALSE(whole.isNull());
    if (!qEnvironmentVariableIsEmpty("TOLVI_KEEP_TEST_IMAGES"))
        whole.save(QDir::temp().filePath("banded-diagram.png"));
    // Not a blank picture: the frame, the module fill, dark text and lines.
    EXPECT_EQ(whole.pixel(0, 0), Rgb(0x969696));
    int dark = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x)
            dark += qGray(whole.pixel(x, y)) < 96;
    }
    EXPECT_GT(dark, 1000);
    for (int band : {CManagerDrawImage::AutomaticBandHeight, 1, 7, 64, 256, whole.height() - 1,
                     whole.height(), 5000}) {
        SCOPED_TRACE(band);
        const QImage banded = Draw(QString("band%1.png").arg(band), band);
        ASSERT_EQ(banded.size(), whole.size());
        ExpectSamePixels(banded, whole);
    }
}

// A picture of many megabytes: the rows of the bands done with lend their memory to the bands
// below, whole huge pages at a time, and a band starts as white as the picture drawn in one piece.
TEST_F(BandedDiagram, BandsOfAPictureLargerThanItsPagesGiveThePixelsOfOnePiece)
{
    model->SetExtents(0, 0, 2600.5, 2200.25);
    const QImage whole = Draw("whole.png", 0);
    ASSERT_GT(qsizetype(whole.width()) * whole.height() * 4, qsizetype(16) << 20);
    for (int band : {CManagerDrawImage::AutomaticBandHeight, 16, 333}) {
        SCOPED_TRACE(band);
        EXPECT_TRUE(Draw(QString("band%1.png").arg(band), band) == whole);
    }
}

// A band starts white, so the root's white fill is left out there; its frame is not, and what
// the tables fill white over the modules' colour is drawn as ever.
TEST_F(BandedDiagram, TheRootsWhiteFillOnTheClearedBandChangesNoPixel)
{
    for (bool border : {false, true}) {
        SCOPED_TRACE(border);
        model->SetBorder(border);
        const QImage whole = Draw("whole.png", 0);
        EXPECT_EQ(whole.pixel(0, 0), Rgb(border ? 0x969696 : 0xFFFFFF));
        // Inside a table, over a module's fill.
        EXPECT_EQ(whole.pixel(60, 90), Rgb(0xFFFFFF));
        for (int band : {CManagerDrawImage::AutomaticBandHeight, 1, 33}) {
            SCOPED_TRACE(band);
            EXPECT_EQ(Draw(QString("band%1.png").arg(band), band), whole);
        }
    }
}

// A band strokes only the stretches of a long line that reach its rows: where the line is cut,
// joins, one-pixel jogs, slanted segments and the picture's edges must leave the pixels of the
// line stroked whole.
TEST_F(BandedDiagram, LinesAcrossManyBandsGiveThePixelsOfOnePiece)
{
    const QImage planned = Draw("planned.png", 0);
    ASSERT_FALSE(planned.isNull());
    using Diagram::CPosition;
    const std::vector<std::vector<CPosition>> routes = {
        // Down and back up the whole picture, with one-pixel jogs between the long runs.
        {{30, 5}, {30, 500}, {31, 500}, {31, 12}, {90, 12}, {90, 13}, {90, 520}, {200, 520}},
        // Slanted segments across band borders, and a stair of single pixels.
        {{600, 10}, {350, 480}, {351, 481}, {352, 481}, {352, 482}, {560, 300}, {560, 40}},
        // Along the picture's very edges and out of it.
        {{0, 0}, {640, 0}, {640, 530}, {0, 530}, {0, 300}, {-20, 300}, {-20, 600}},
        // Fractional points that truncate onto each other, a segment that never moves.
        {{400.75, 20.5}, {400.25, 460.9}, {400.25, 460.9}, {470.6, 460.1}, {470.6, 30.3}},
    };
    ASSERT_GE(lines.size(), routes.size());
    for (size_t i = 0; i < routes.size(); ++i)
        lines[i]->SetPlannedRoute(routes[i], 270, 90);
    const QImage whole = DrawAsRouted("whole.png", 0);
    ASSERT_FALSE(whole.isNull());
    EXPECT_NE(whole, planned);
    // The long vertical run of the first line is drawn.
    EXPECT_NE(whole.pixel(30, 250), Rgb(0xFFFFFF));
    for (int band : {CManagerDrawImage::AutomaticBandHeight, 1, 2, 5, 16, 33, 300}) {
        SCOPED_TRACE(band);
        const QImage banded = DrawAsRouted(QString("band%1.png").arg(band), band);
        ASSERT_EQ(banded.size(), whole.size());
        ExpectSamePixels(banded, whole);
    }
}

// Qt's rasteriser keeps device coordinates in 16.16 fixed point: a slanted line past 32,767
// pixels from the device's corner used to wrap, painted elsewhere or crashed. Such pictures are
// painted through windows of the canvas: the line lies where it is routed, whatever the bands.
TEST_F(BandedDiagram, SlantedLinesFarOutOnAVeryLargePictureLieWhereTheyAreRouted)
{
    using Diagram::CPosition;
    struct stCase {
        const char* name;
        double width, height;
        CPosition from, to;
    };
    for (const stCase& c : {stCase{"wide", 34500, 300, {33000, 20}, {33900, 280}},
                            stCase{"tall", 300, 34500, {20, 33000}, {280, 33900}}}) {
        SCOPED_TRACE(c.name);
        model->SetExtents(0, 0, c.width, c.height);
        lines[0]->SetPlannedRoute({c.from, c.to}, 270, 90);
        QImage first;
        for (int band : {CManagerDrawImage::AutomaticBandHeight, 7, 64}) {
            SCOPED_TRACE(band);
            const QImage image = DrawAsRouted(QString("%1-%2.png").arg(c.name).arg(band), band, 4);
            ASSERT_FALSE(image.isNull());
            for (double t : {0.1, 0.5, 0.9}) {
                const double x = c.from.GetX() + t * (c.to.GetX() - c.from.GetX());
                const double y = c.from.GetY() + t * (c.to.GetY() - c.from.GetY());
                int inked = 0;
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx)
                        inked += image.pixel(int(x) + dx, int(y) + dy) != Rgb(0xFFFFFF);
                }
                EXPECT_GT(inked, 0) << "no line near " << x << "," << y;
            }
            if (first.isNull())
                first = image;
            else
                ExpectSamePixels(image, first);
        }
    }
}

// A picture too tall for Qt's rasteriser is painted through windows of the canvas a few
// thousand rows round each band. A line that turns and runs on far past its band's window keeps
// its corner, as in a picture drawn in one piece, whatever the bands: the window's edge is not
// the picture's.
TEST_F(BandedDiagram, CornersOfLinesRunningOutOfTheirWindowStayWhateverTheBands)
{
    using Diagram::CPosition;
    model->SetExtents(0, 0, 300, 40000);
    // Right, then up to the top of the picture; right, then up to a few rows past the edge of
    // one band's window and within that of another.
    lines[0]->SetPlannedRoute({{50, 30010}, {150, 30010}, {150, 100}}, 270, 90);
    lines[1]->SetPlannedRoute({{60, 30020}, {220, 30020}, {220, 26005}}, 270, 90);
    QImage first;
    for (int band : {CManagerDrawImage::AutomaticBandHeight, 7, 16, 64}) {
        SCOPED_TRACE(band);
        const QImage image = DrawAsRouted(QString("tall-%1.png").arg(band), band, 4);
        ASSERT_EQ(image.height(), 40001);
        EXPECT_NE(image.pixel(150, 30010), Rgb(0xFFFFFF));
        EXPECT_NE(image.pixel(220, 30020), Rgb(0xFFFFFF));
        EXPECT_EQ(image.pixel(150, 30010), image.pixel(149, 30010));
        EXPECT_EQ(image.pixel(150, 30010), image.pixel(150, 30009));
        if (first.isNull())
            first = image;
        else
            ExpectSamePixels(image, first);
    }
}

// Bands drawn at once on several threads, each on a device of its own, give the pixels of one
// thread and of one piece, and the file's bytes do not depend on the thread count.
// What an object sets on the surface stays for the objects after it, also in a band where the
// object paints nothing: a line that sets only its colour takes the dashes and width of the
// object before it, banded as in one piece.
TEST(CManagerDrawImage, AnObjectThatPaintsNothingInABandStillSetsTheStyleOfTheNext)
{
    struct CMarks : DiagramTest::CBox {
        CMarks() : CBox(20, 5, 60, 290) {}
        Diagram::CRectangle Draw(Diagram::CManagerDraw& m) override
        {
            m.SetLineStyle(Diagram::CManagerDraw::LineDashed, 3);
            m.SetColor(Diagram::CManagerDraw::ColorLine, 0x208020);
            m.DrawLine(Diagram::CPosition(20, 10), Diagram::CPosition(80, 10));
            m.DrawLine(Diagram::CPosition(20, 290), Diagram::CPosition(80, 290));
            return Diagram::CRectangle(20, 10, 80, 290);
        }
    };
    struct CRule : DiagramTest::CBox {
        CRule() : CBox(10, 145, 280, 10) {}
        Diagram::CRectangle Draw(Diagram::CManagerDraw& m) override
        {
            m.SetColor(Diagram::CManagerDraw::ColorLine, 0x2040C0);
            m.DrawLine(Diagram::CPosition(10, 150), Diagram::CPosition(290, 150));
            return Diagram::CRectangle(10, 148, 290, 152);
        }
    };
    CTestDiagram diagram(300, 300, {new CMarks, new CRule});
    const QImage whole = diagram.Draw("whole.png", 0);
    ASSERT_FALSE(whole.isNull());
    // Dashed: the rule has gaps, where one solid line would have none.
    int gaps = 0, dashes = 0;
    for (int x = 20; x < 280; ++x) {
        gaps += whole.pixel(x, 150) == qRgb(255, 255, 255);
        dashes += whole.pixel(x, 150) == qRgb(0x20, 0x40, 0xC0);
    }
    EXPECT_GT(gaps, 20);
    EXPECT_GT(dashes, 100);
    // The middle bands hold the rule and the marks' bounds, not the marks' lines.
    EXPECT_TRUE(diagram.Draw("bands.png", 40) == whole);
}

// After an object the painter has its pen, brush and font back, though the surface keeps the
// styles set: an object that draws without setting a colour paints with the pen it began with,
// whether the picture is painted in one piece or in bands, and within an object that draws a
// part as an object of its own.
TEST(CManagerDrawImage, EachObjectGivesThePainterBackItsPenAndBrush)
{
    using M = Diagram::CManagerDraw;
    struct CInked : DiagramTest::CBox {
        CInked() : CBox(20, 20, 120, 120) {}
        Diagram::CRectangle Draw(M& m) override
        {
            m.SetColor(M::ColorLine, 0xC02020);
            m.SetColor(M::ColorFill, 0x20C020);
            m.DrawRectangle(Diagram::CRectangle(20, 20, 140, 140));
            m.BeginObject(this);
            m.SetColor(M::ColorLine, 0x2020C0);
            m.SetColor(M::ColorFill, 0xE0E020);
            m.DrawLine(Diagram::CPosition(30, 60), Diagram::CPosition(130, 60));
            m.EndObject(this);
            m.DrawLine(Diagram::CPosition(30, 100), Diagram::CPosition(130, 100));
            m.DrawRectangle(Diagram::CRectangle(60, 110, 100, 130));
            return Diagram::CRectangle(20, 20, 140, 140);
        }
    };
    struct CPlain : DiagramTest::CBox {
        CPlain() : CBox(160, 20, 120, 120) {}
        Diagram::CRectangle Draw(M& m) override
        {
            m.DrawRectangle(Diagram::CRectangle(160, 20, 280, 140));
            m.DrawLine(Diagram::CPosition(170, 80), Diagram::CPosition(270, 80));
            return Diagram::CRectangle(160, 20, 280, 140);
        }
    };
    CTestDiagram diagram(300, 160, {new CInked, new CPlain});
    const QImage whole = diagram.Draw("whole.png", 0);
    ASSERT_FALSE(whole.isNull());
    EXPECT_EQ(whole.pixel(20, 80), Rgb(0xC02020));
    EXPECT_EQ(whole.pixel(80, 40), Rgb(0x20C020));
    EXPECT_EQ(whole.pixel(80, 60), Rgb(0x2020C0));
    // Back to the outer object's pen and brush after the inner one.
    EXPECT_EQ(whole.pixel(80, 100), Rgb(0xC02020));
    EXPECT_EQ(whole.pixel(80, 120), Rgb(0x20C020));
    // The next object paints with the pen and brush the drawing began with.
    EXPECT_EQ(whole.pixel(220, 80), Rgb(0x000000));
    EXPECT_EQ(whole.pixel(160, 80), Rgb(0x000000));
    EXPECT_EQ(whole.pixel(220, 50), Rgb(0xFFFFFF));
    for (int band : {1, 7, 40, 61}) {
        SCOPED_TRACE(band);
        EXPECT_TRUE(diagram.Draw(QString("band%1.png").arg(band), band) == whole);
    }
}

// A picture too wide for Qt's rasteriser is painted in tiles; an object in a later tile draws
// with the styles the objects before it in its band set, though they paint in other tiles only.
TEST(CManagerDrawImage, ObjectsInLaterTilesTakeTheStylesSetInOthers)
{
    using M = Diagram::CManagerDraw;
    using Diagram::CPosition;
    struct CStroke : DiagramTest::CBox {
        CStroke(double from, double to, double y, int32_t style, int32_t color)
            : CBox(from, y - 5, to - from, 10), from(from), to(to), y(y), style(style), color(color)
        {
        }
        Diagram::CRectangle Draw(M& m) override
        {
            if (style != 0)
                m.SetLineStyle(style, 3);
            m.SetColor(M::ColorLine, color);
            m.DrawLine(CPosition(from, y), CPosition(to, y));
            // Down every band, so that each band replays every object.
            m.DrawLine(CPosition(from, 2), CPosition(from, 118));
            return Diagram::CRectangle(from, 2, to, 118);
        }
        double from, to, y;
        int32_t style, color;
    };
    // In drawing order: dashed in the first tile; a dashed line in the last tile that sets only
    // its colour; a solid line across every tile; dashed again in the first tile; a line in the
    // middle tile that sets only its colour.
    CTestDiagram diagram(60000, 120,
                         {new CStroke(100, 400, 20, M::LineDashed, 0x208020),
                          new CStroke(50000, 50300, 40, 0, 0x2040C0),
                          new CStroke(1000, 55000, 60, M::LineSolid, 0xC02020),
                          new CStroke(500, 800, 80, M::LineDashed, 0x208020),
                          new CStroke(30000, 30300, 100, 0, 0x804000)});
    auto count = [](const QImage& image, int from, int to, int y, QRgb ink) {
        std::pair<int, int> gapsAndInk;
        for (int x = from; x < to; ++x) {
            gapsAndInk.first += image.pixel(x, y) == qRgb(255, 255, 255);
            gapsAndInk.second += image.pixel(x, y) == ink;
        }
        return gapsAndInk;
    };
    QImage first;
    for (int band : {CManagerDrawImage::AutomaticBandHeight, 7, 64}) {
        SCOPED_TRACE(band);
        const QImage image = diagram.Draw(QString("wide%1.png").arg(band), band, band == 7 ? 1 : 4);
        ASSERT_EQ(image.width(), 60001);
        const auto lastTile = count(image, 50020, 50280, 40, Rgb(0x2040C0));
        EXPECT_GT(lastTile.first, 20);
        EXPECT_GT(lastTile.second, 100);
        const auto middleTile = count(image, 30020, 30280, 100, Rgb(0x804000));
        EXPECT_GT(middleTile.first, 20);
        EXPECT_GT(middleTile.second, 100);
        // The solid line runs unbroken through every tile and across their borders.
        const auto across = count(image, 1000, 55000, 60, Rgb(0xC02020));
        EXPECT_EQ(across.first, 0);
        EXPECT_GT(across.second, 53990);
        if (first.isNull())
            first = image;
        else
            EXPECT_TRUE(image == first);
    }
}

TEST_F(BandedDiagram, BandsDrawnOnSeveralThreadsGiveTheSameFile)
{
    lines[0]->SetPlannedRoute({{30, 5}, {30, 500}, {31, 500}, {31, 12}, {90, 12}, {90, 520}}, 270,
                              90);
    const QImage whole = DrawAsRouted("whole.png", 0);
    ASSERT_FALSE(whole.isNull());
    for (int band : {CManagerDrawImage::AutomaticBandHeight, 1, 7, 64}) {
        SCOPED_TRACE(band);
        QByteArray single;
        for (int threads : {1, 2, 3, 8}) {
            SCOPED_TRACE(threads);
            const QString name = QString("band%1-threads%2.png").arg(band).arg(threads);
            const QImage banded = DrawAsRouted(name, band, threads);
            ASSERT_EQ(banded.size(), whole.size());
            ExpectSamePixels(banded, whole);
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            if (threads == 1)
                single = bytes;
            else
                EXPECT_TRUE(bytes == single);
        }
    }
}

// The rows in memory at once stay within the budget, whatever the threads, and the file is the
// same; a budget below one band still draws the picture, a band at a time.
TEST_F(BandedDiagram, BandsWaitForTheRowsAboveToStayWithinTheCanvasBudget)
{
    model->SetExtents(0, 0, 2600.5, 2200.25);
    constexpr int kBand = 200; // about 2 MB of rows
    auto draw = [&](const QString& name, size_t budget, int threads, size_t& peak) {
        CManagerDrawImage surface(dir.filePath(name), 1.0, 1);
        surface.SetBandHeight(kBand);
        surface.SetDrawThreads(threads);
        surface.SetCanvasBudget(budget);
        EXPECT_TRUE(model->Draw(&surface));
        peak = surface.GetCanvasPeak();
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    size_t unboundedPeak = 0;
    const QByteArray unbounded = draw("unbounded.png", SIZE_MAX, 4, unboundedPeak);
    ASSERT_FALSE(unbounded.isEmpty());
    constexpr size_t kBudget = size_t(6) << 20;
    ASSERT_GT(unboundedPeak, 2 * kBudget);
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        size_t peak = 0;
        EXPECT_TRUE(draw(QString("budget%1.png").arg(threads), kBudget, threads, peak) ==
                    unbounded);
        EXPECT_GT(peak, 0u);
        EXPECT_LE(peak, kBudget);
        EXPECT_TRUE(draw(QString("tiny%1.png").arg(threads), 1, threads, peak) == unbounded);
    }
}

// 12 MB for the small pictures, where five bands of about 4 MB would be more than a fifth of
// the rows; five bands (some 20 MB) for the larger ones, eight (some 32 MB) where those are at
// most a fifth; a share of the picture up to 64 MB past some 2 GB of pixels, unless eight bands
// are more: the largest pictures' drawing threads would wait for the rows above them. Past
// 16,384 pixels of width a band of 64 rows holds more than 4 MB, and eight of them fit.
TEST(CManagerDrawImage, KeepsMoreRowsInMemoryOnlyForLargerPictures)
{
    constexpr size_t kMB = size_t(1) << 20;
    struct stCase {
        QSize picture;
        double budget;
    };
    for (const stCase& c :
         {stCase{QSize(0, 0), 12}, stCase{QSize(2549, 2302), 12}, stCase{QSize(4000, 3000), 12},
          stCase{QSize(5349, 5903), 20}, stCase{QSize(10660, 10055), 31.9},
          stCase{QSize(16384, 16384), 32}, stCase{QSize(16385, 16384), 32},
          stCase{QSize(32768, 24576), 64}, stCase{QSize(42222, 36537), 82.4},
          stCase{QSize(49152, 49152), 96}, stCase{QSize(100000, 100000), 195.3}}) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
        EXPECT_NEAR(double(CManagerDrawImage::AutomaticCanvasBudget(c.picture)),
                    c.budget * double(kMB), 0.5 * double(kMB));
    }
}

TEST(CManagerDrawImage, DrawsOnHalfTheProcessorsAtMostSix)
{
    struct stCase {
        int processors;
        int threads;
    };
    for (const stCase& c : {stCase{0, 1}, stCase{1, 1}, stCase{2, 1}, stCase{6, 3}, stCase{8, 4},
                            stCase{13, 6}, stCase{15, 6}, stCase{64, 6}}) {
        SCOPED_TRACE(c.processors);
        EXPECT_EQ(CManagerDrawImage::DefaultDrawThreads(c.processors), c.threads);
    }
}

// The bands ask whether each primitive reaches them with an inline test: it must answer as Qt
// does for every rectangle, those that only touch, the empty, the null and the reversed ones.
TEST(CManagerDrawImage, TellsWhichRectanglesMeetAsQtDoes)
{
    std::vector<QRect> rects;
    for (int left = -1; left <= 2; ++left)
        for (int right = left - 2; right <= left + 2; ++right)
            for (int top = -1; top <= 2; ++top)
                for (int bottom = top - 2; bottom <= top + 2; ++bottom)
                    rects.emplace_back(QPoint(left, top), QPoint(right, bottom));
    rects.emplace_back();
    size_t met = 0;
    for (const QRect& a : rects) {
        for (const QRect& b : rects) {
            ASSERT_EQ(CManagerDrawImage::Meets(a, b), a.intersects(b))
                << a.left() << "," << a.top() << "," << a.right() << "," << a.bottom() << " and "
                << b.left() << "," << b.top() << "," << b.right() << "," << b.bottom();
            met += a.intersects(b);
        }
    }
    // Both answers occur many times over.
    EXPECT_GT(met, rects.size());
    EXPECT_LT(met, rects.size() * rects.size() / 2);
}

TEST_F(BandedDiagram, AFileThatCannotBeWrittenFailsAndLeavesNothing)
{
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString& name : {dir.filePath("plain/out.png"), dir.filePath("none/out.png")}) {
        CManagerDrawImage surface(name, 1.0, 1);
        EXPECT_FALSE(model->Draw(&surface)) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(name));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"});
}

// By the file's bytes on disk, as every writer of the program: a folder whose name is no UTF-8
// takes the picture, and only the picture.
TEST_F(ImageSurface, SavesIntoAFolderWhoseNameIsNoUtf8)
{
    model->SetExtents(0, 0, 40, 30);
    const std::string folder = dir.path().toStdString() + "/out\xE9";
    ASSERT_EQ(0, ::mkdir(folder.c_str(), 0700));
    // Whole and in bands.
    for (int bandHeight : {0, int(CManagerDrawImage::AutomaticBandHeight)}) {
        const std::string file = folder + "/picture" + std::to_string(bandHeight) + ".png";
        const QString name =
            Quenta::CFilePath(Quenta::PathEncoding::FromUtf8(file).c_str()).ToQString();
        CManagerDrawImage surface(name, 1.0, 1);
        surface.SetBandHeight(bandHeight);
        ASSERT_TRUE(model->Draw(&surface)) << bandHeight;
        std::ifstream in(file, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        const QImage image =
            QImage::fromData(reinterpret_cast<const uchar*>(data.data()), int(data.size()), "PNG");
        EXPECT_EQ(QSize(41, 31), image.size()) << bandHeight;
    }
    EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(folder),
                               std::filesystem::directory_iterator()));
    // QTemporaryDir cannot remove a name it cannot decode.
    std::filesystem::remove_all(folder);
}
