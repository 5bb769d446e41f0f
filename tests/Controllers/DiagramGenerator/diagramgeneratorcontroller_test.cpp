// The export of a session's project: loaded into a new diagram, the banner of the run in the
// bottom-right corner, the border as asked and the picture written, or a failure.
#include "../../Diagram/guiapplication.h"
#include "../Application/controllerstestsupport.h"
#include "testsupport.h"

#include <Controllers/DiagramGenerator/diagramgeneratorcontroller.h>

#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>
#include <Logic/tblaProjectSession/tblaprojectsession.h>
#include <Logic/xmlSerialization/configurationLocators/iconfigurationlocator.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryproject.h>
#include <OrmModel/schema/projectcfgtags.h>
#include <OrmModel/schema/projecttags.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;
typedef String::CSmartString<wchar_t> WString;
typedef OrmModel::ProjectModel PM;
using Quenta::Orm::StaticTypeOf;

// A session's locator is never asked here.
class CNoLocator : public XmlSerialization::IConfigurationLocator
{
public:
    // Reports success and leaves the list as it was, which amounts to finding no configuration
    // files.
    bool GetConfigurationFiles(XmlSerialization::TConfigurationFileList&) override { return true; }
    XmlSerialization::TLocatedFile LocateFile(const WString&) override
    {
        return XmlSerialization::TLocatedFile();
    }
    void SetProjectPath(const Quenta::CFilePath&) override {}
    boost::shared_ptr<IConfigurationLocator> Clone() const override
    {
        // The class has no state, so a new object is as good as a copy.
        return boost::shared_ptr<IConfigurationLocator>(new CNoLocator);
    }
};

std::string FailureOf(const std::function<void()>& call)
{
    // Turns a thrown Quenta::exception into its message, and a normal return into the fixed text
    // "no failure", so that both outcomes can be compared as strings. Exceptions of other types
    // pass through and fail the test.
    try {
        call();
    } catch (const Quenta::exception& e) {
        return String::ConvertToStdString(e.GetErrorMessage());
    }
    return "no failure";
}

// Where the picture shows the banner's pixels, within two pixels of (x, y); (-1, -1) if nowhere.
// The outermost pixels are left out: the border may be drawn over them.
QPoint FindBanner(const QImage& image, const QImage& banner, int x, int y)
{
    // RGB32 pixels read with full alpha, so they can be compared directly with those of an opaque
    // picture.
    const QImage picture = banner.convertToFormat(QImage::Format_RGB32);
    // The tolerance serves the failure message: a banner drawn one pixel too far right is returned
    // as (x + 1, y) instead of (-1, -1). Callers still compare with the exact point, so a shift
    // does not pass.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            bool same = true;
            // Every third pixel in both directions is enough to tell the banners apart. For a
            // banner of 200 x 40 that is 66 columns by 13 rows, 858 samples for each offset, and
            // the first mismatch ends the search at that offset.
            for (int j = 1; same && j < picture.height() - 1; j += 3) {
                for (int i = 1; same && i < picture.width() - 1; i += 3) {
                    const QPoint at(x + dx + i, y + dy + j);
                    // The range check comes first, so a sample outside the picture is a mismatch
                    // and is never read.
                    same = image.valid(at) && image.pixel(at) == picture.pixel(i, j);
                }
            }
            if (same)
                return QPoint(x + dx, y + dy);
        }
    }
    return QPoint(-1, -1);
}

// One project (id 1, uid 100) whose module lies inside it with all values stored, so nothing
// is arranged and the model keeps the project's extents.
class CGenerateDiagram : public testing::Test
{
protected:
    // The folder is named after the running test, so tests that write the same file name, such as
    // first.png, do not meet.
    CGenerateDiagram()
        : folder(fs::path(TolviTest::TempHome()) /
                 testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        DiagramTest::GuiApp();
        fs::create_directories(folder);
        // The run counter is kept in the settings. A fresh memory storage for each test makes the
        // counter start out unset, which the RunCount checks for -1 rely on.
        Quenta::CSettings::Instance()->AddStorage(&storage, false, false, false);
        Run("INSERT INTO [MvcFramework](id, name) VALUES (1, 'symfony')");
        Run("INSERT INTO [OrmFramework](id, name) VALUES (1, 'doctrine')");
        // Every project row in these tests refers to this configuration by projectCfg_id 1, and
        // Session() loads it by the same id.
        Run("INSERT INTO [ProjectCfg](id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1)");
    }
    // The settings object outlives the fixture and holds a pointer to the storage member. The
    // destructor's body runs before members are destroyed, so the pointer is withdrawn while it is
    // still valid.
    ~CGenerateDiagram() override { Quenta::CSettings::Instance()->RemoveStorage(&storage); }

    void Run(const std::string& sql)
    {
        Manager().GetConnection()->ExecuteNonQuery(String::ConvertToWide(sql.c_str()).c_str());
    }
    Quenta::Orm::IOrmEntityManager& Manager() { return product.context.GetEntityManager(); }
    // The project, sizeX2 wide and sizeY2 high, with one module.
    void AddProject(int sizeX2, int sizeY2)
    {
        // The extents run from 0 to sizeX2 and sizeY2 with both ends included, so a project of 400
        // x 300 gives a picture of 401 x 301 pixels.
        Run("INSERT INTO [Project](id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, "
            "projectCfg_id, visSizeX, visSizeY, visSizeX2, visSizeY2) VALUES (1, 'Shop', 100, "
            "'p-1', 1, 0, 1, 0, 0, " +
            std::to_string(sizeX2) + ", " + std::to_string(sizeY2) + ")");
        // The module starts at (20, 20) and is 100 wide and 60 high, so it covers 20 to 120 across
        // and 20 to 80 down, well away from the banner in a 400 x 300 project.
        Run("INSERT INTO [Module](id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id, "
            "visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2, visBkColor) "
            "VALUES (1, 'Sales', 101, 'm-1', 1, 1, 1, 20, 20, 0, 0, 100, 60, '4294967295')");
    }
    boost::shared_ptr<Logic::CTblaProjectSession> Session()
    {
        // Loads the configuration and the project with id 1 from the database, so both rows must
        // have been inserted before. Each call builds a new session.
        OrmModel::CProjectRepository& projects =
            OrmModel::FetchRepository<OrmModel::CProjectRepository>(Manager());
        OrmModel::TSingle<OrmModel::CProjectCfg> cfg;
        cfg.Attach(projects.GetObjectById(StaticTypeOf<OrmModel::ProjectConfiguration::ProjectCfg>(), 1).Get());
        OrmModel::TSingle<OrmModel::CProject> project;
        project.Attach(projects.GetObjectById(StaticTypeOf<PM::Project>(), 1).Get());
        return boost::shared_ptr<Logic::CTblaProjectSession>(new Logic::CTblaProjectSession(
            CNoLocator(), Manager(), new Logic::CTblaProjectScriptSession(nullptr), cfg, project));
    }
    QImage Generate(const std::string& name)
    {
        // Exports with the fixture's current settings and reads the file back from disk, so the
        // tests judge what was really written. A file that Qt cannot load gives a null image,
        // which the size checks catch.
        const fs::path path = folder / name;
        product.Get<Services::CDiagramGeneratorController>().GenerateDiagram(
            Session(), Quenta::CFilePath(WString(String::ConvertToWide(path.string().c_str()))),
            settings);
        return QImage(QString::fromStdString(path.string()));
    }
    int RunCount()
    {
        // The default of -1 tells a counter that was never written from one that holds 0.
        return Quenta::CSettings::Instance()->GetValue(WString(L"/cfg/runCount"), -1);
    }

    ControllersTest::stProductContext product;
    ControllersTest::CConsoleCapture console;
    Quenta::CSettingsStorageMemory storage;
    // Shared by all exports of a test: an option changed between two Generate calls stays changed
    // for the later ones.
    Services::stGenerateDiagramSettings settings;
    fs::path folder;
};

} // namespace

TEST_F(CGenerateDiagram, TheBannersAlternateWithTheRunCounterInTheBottomRightCorner)
{
    AddProject(400, 300);
    // The counter is still unset here. The first export takes it to 1 and draws the Tolvi banner,
    // the second to 2 and draws the Tbla banner.
    EXPECT_EQ(-1, RunCount());
    const QImage first = Generate("first.png");
    ASSERT_EQ(QSize(401, 301), first.size());
    EXPECT_EQ(1, RunCount());
    EXPECT_EQ("Generating model diagram...\nCreating image from model diagram...\n",
              console.Text());
    const QImage tolvi(":/Banner/modelBannerTolvi");
    const QImage tbla(":/Banner/modelBannerTbla");
    // The positions below depend on this size: 400 - 10 - 200 = 190 across and 300 - 10 - 40 = 250
    // down.
    ASSERT_EQ(QSize(200, 40), tolvi.size());
    // 10 units inside the right and bottom edges.
    EXPECT_EQ(QPoint(190, 250), FindBanner(first, tolvi, 190, 250));
    // The search for the other banner must come up empty, otherwise finding the first one would
    // prove little.
    EXPECT_EQ(QPoint(-1, -1), FindBanner(first, tbla, 190, 250));

    const QImage second = Generate("second.png");
    EXPECT_EQ(2, RunCount());
    EXPECT_EQ(QPoint(190, 250), FindBanner(second, tbla, 190, 250));
    // A second export in the process draws the whole model again: only the banner differs.
    ASSERT_EQ(first.size(), second.size());
    // Counts the differing pixels outside the banner's rectangle instead of stopping at the first,
    // so a failure shows how much of the drawing changed.
    int differences = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            if (!QRect(190, 250, 200, 40).contains(x, y))
                differences += first.pixel(x, y) != second.pixel(x, y);
        }
    }
    EXPECT_EQ(0, differences);
    // This point lies on the module's left edge, at x = 20 between y = 20 and 80. Without it, two
    // equally empty drawings would pass the comparison above.
    EXPECT_NE(qRgb(0xFF, 0xFF, 0xFF), second.pixel(20, 40));

    // A counter that is no number counts as 0.
    Quenta::CSettings::Instance()->SetValue(WString(L"/cfg/runCount"), WString(L"many"));
    // From 0 the counter goes to 1, so the banner is Tolvi again.
    const QImage third = Generate("third.png");
    EXPECT_EQ(1, RunCount());
    EXPECT_EQ(QPoint(190, 250), FindBanner(third, tolvi, 190, 250));
}

TEST_F(CGenerateDiagram, AModelNoWiderThanTheBannerAndMarginTakesItAtTheLeftOnTheBottomEdge)
{
    // The two widths sit on either side of the limit of 200 + 10. At 211 the banner still keeps
    // its margin and starts at 211 - 210 = 1; at 210 nothing would be left, so it starts at 0.
    const struct {
        int width;
        int bannerX;
    } cases[] = {{211, 1}, {210, 0}};
    const QImage tolvi(":/Banner/modelBannerTolvi");
    for (const auto& c : cases) {
        // Each round inserts the same ids again, so the old rows have to go first, the module
        // before the project it refers to.
        Run("DELETE FROM [Module]");
        Run("DELETE FROM [Project]");
        AddProject(c.width, 300);
        // Starting again from 0 makes each export the first one, so the Tolvi banner is the one to
        // look for in both rounds.
        Quenta::CSettings::Instance()->SetValue(WString(L"/cfg/runCount"), 0);
        const QImage image = Generate("narrow" + std::to_string(c.width) + ".png");
        ASSERT_EQ(QSize(c.width + 1, 301), image.size()) << c.width;
        // With the margin given up, the banner also drops to the bottom edge: its top is at 300 -
        // 40 = 260 instead of 250.
        const int y = c.bannerX == 0 ? 300 - 40 : 300 - 40 - 10;
        EXPECT_EQ(QPoint(c.bannerX, y), FindBanner(image, tolvi, c.bannerX, y)) << c.width;
    }
}

TEST_F(CGenerateDiagram, WithoutBorderTheFrameIsWhite)
{
    AddProject(400, 300);
    // The border is on by default, since nothing has touched the settings yet.
    const QImage bordered = Generate("bordered.png");
    settings.bBorder = false;
    const QImage plain = Generate("plain.png");
    // Two opposite corners stand for the frame. Both are clear of the banner, which differs
    // between these two exports.
    EXPECT_EQ(qRgb(0x96, 0x96, 0x96), bordered.pixel(0, 0));
    EXPECT_EQ(qRgb(0x96, 0x96, 0x96), bordered.pixel(400, 300));
    EXPECT_EQ(qRgb(0xFF, 0xFF, 0xFF), plain.pixel(0, 0));
    EXPECT_EQ(qRgb(0xFF, 0xFF, 0xFF), plain.pixel(400, 300));
}

// A diagram left to the end of the process is drawn as one taken apart at once; the next
// export starts from a fresh diagram all the same.
TEST_F(CGenerateDiagram, ADiagramKeptUntilExitDrawsTheSameImage)
{
    AddProject(400, 300);
    const QImage first = Generate("first.png");
    const QImage second = Generate("second.png");
    // The first two exports took the counter to 1 and 2, so these two run at 3 and 4 and show the
    // same banners in the same order. That is why first is compared with kept, and second with
    // keptAgain.
    settings.bKeepDiagramUntilExit = true;
    const QImage kept = Generate("kept.png");
    const QImage keptAgain = Generate("kept-again.png");
    // Two null images compare equal, so a failed export could otherwise pass for a match.
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first, kept);
    EXPECT_EQ(second, keptAgain);
    EXPECT_NE(first, second); // the banners alternate
}

TEST_F(CGenerateDiagram, AnImageThatCannotBeWrittenFails)
{
    AddProject(400, 300);
    // The folder "missing" is never created, and the export is expected to refuse instead of
    // creating it.
    const fs::path path = folder / "missing" / "out.png";
    EXPECT_EQ("Can't write image file [" + path.string() + "]: the folder does not exist",
              FailureOf([&] {
                  product.Get<Services::CDiagramGeneratorController>().GenerateDiagram(
                      Session(), Quenta::CFilePath(String::ConvertToWide(path.string().c_str())),
                      settings);
              }));
    EXPECT_FALSE(fs::exists(path));
    // Both progress lines have been printed by the time the export fails, unlike with a picture
    // too large for memory, where the second line is absent.
    EXPECT_EQ("Generating model diagram...\nCreating image from model diagram...\n",
              console.Text());
}

TEST_F(CGenerateDiagram, APictureBeyondTheMachinesMemoryFailsBeforeItIsDrawn)
{
    // Drawn in one piece, 2,000,001 x 2,000,001 pixels of four bytes: some 16 TB.
    AddProject(2000000, 2000000);
    // The extension matters: a PNG file is drawn in bands and is weighed differently, while a BMP
    // needs the whole picture at once.
    const fs::path path = folder / "out.bmp";
    const std::string failure = FailureOf([&] {
        product.Get<Services::CDiagramGeneratorController>().GenerateDiagram(
            Session(), Quenta::CFilePath(String::ConvertToWide(path.string().c_str())), settings);
    });
    // 2,000,001 x 2,000,001 x 4 bytes is a little over 15,258,804 MB and is rounded up. The
    // machine's own memory varies, so the message is checked up to that number and again after it.
    EXPECT_EQ(0u, failure.find("The picture of [2000001 x 2000001] pixels would need [15258805] "
                               "MB of memory, more than the ["))
        << failure;
    EXPECT_NE(std::string::npos, failure.find("] MB of this machine; no image is written."))
        << failure;
    EXPECT_FALSE(fs::exists(path));
    // The line about creating the image is absent, so the check comes before any drawing.
    EXPECT_EQ("Generating model diagram...\n", console.Text());
}

TEST(CheckPictureFits, WeighsThePixelsThatTheDrawingHoldsAtOnce)
{
    const uint64_t gigabyte = uint64_t(1) << 30;
    struct stCase
    {
        const char* name;
        QSize picture;
        const char* file;
        // In bytes; 0 stands for an amount that could not be found out, and then no picture is
        // refused.
        uint64_t memory;
        bool fits;
    } const cases[] = {
        {"a picture of 1 GB drawn whole, 2 GB of memory", QSize(16384, 16384), "a.bmp",
         2 * gigabyte, true},
        {"a picture of 4 GB drawn whole, 2 GB of memory", QSize(32768, 32768), "a.jpg",
         2 * gigabyte, false},
        // A PNG file is drawn band by band: at most 64 MB of rows here.
        {"a PNG file of 4 GB, 2 GB of memory", QSize(32768, 32768), "a.png", 2 * gigabyte, true},
        {"a PNG file of 4 GB, 32 MB of memory", QSize(32768, 32768), "a.PNG", gigabyte / 32,
         false},
        {"memory not known", QSize(32768, 32768), "a.jpg", 0, true},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string failure = FailureOf(
            [&] { Services::CheckPictureFits(c.picture, QString::fromLatin1(c.file), c.memory); });
        // The refused cases all use the 32768 picture, so one expected text serves them; a refused
        // case of another size would need its own.
        if (c.fits)
            EXPECT_EQ("no failure", failure);
        else
            EXPECT_EQ(0u, failure.find("The picture of [32768 x 32768] pixels would need [")) << failure;
    }
}

TEST_F(CGenerateDiagram, ASessionWithoutProjectFails)
{
    OrmModel::CProjectRepository& projects =
        OrmModel::FetchRepository<OrmModel::CProjectRepository>(Manager());
    OrmModel::TSingle<OrmModel::CProjectCfg> cfg;
    cfg.Attach(projects.GetObjectById(StaticTypeOf<OrmModel::ProjectConfiguration::ProjectCfg>(), 1).Get());
    // The session itself accepts an empty project holder; it is the export that must refuse it.
    boost::shared_ptr<Logic::CTblaProjectSession> session(new Logic::CTblaProjectSession(
        CNoLocator(), Manager(), new Logic::CTblaProjectScriptSession(nullptr), cfg,
        OrmModel::TSingle<OrmModel::CProject>()));
    EXPECT_EQ("Missing Project in project session", FailureOf([&] {
                  product.Get<Services::CDiagramGeneratorController>().GenerateDiagram(
                      session, Quenta::CFilePath(WString(L"x.png")), settings);
              }));
    // The export fails before the run is counted, so a refused session does not shift the
    // alternation of the banners.
    EXPECT_EQ(-1, RunCount());
}

TEST_F(CGenerateDiagram, ATableIsDrawnInsideItsModuleAtTheModulesPosition)
{
    Run("INSERT INTO [Project](id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, "
        "projectCfg_id, visSizeX, visSizeY, visSizeX2, visSizeY2) VALUES (1, 'Shop', 100, "
        "'p-1', 1, 0, 1, 0, 0, 500, 400)");
    // The module covers 200 to 350 across and 150 to 250 down. The table's position is relative to
    // it, so (20, 30) lands at (220, 180) and the table reaches to (300, 220).
    Run("INSERT INTO [Module](id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id, "
        "visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2, visBkColor) "
        "VALUES (1, 'Sales', 101, 'm-1', 1, 1, 1, 200, 150, 0, 0, 150, 100, '4294967295')");
    Run("INSERT INTO [Entity](id, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id, "
        "visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2) VALUES "
        "(1, 'Customer', 301, 'e-1', 1, 1, 1, 20, 30, 0, 0, 80, 40)");
    Run("INSERT INTO [Field](id, name, type, primaryKey, required, sortOrder, uid, uuid, "
        "tmpDirtyFlag, entity_id, ownerProject_id) VALUES "
        "(1, 'id', 'integer', 1, 1, 1, 401, 'f-1', 1, 1, 1)");
    const QImage image = Generate("nested.png");
    ASSERT_EQ(QSize(501, 401), image.size());
    const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
    // The module's frame, and the table's top-left corner 20 and 30 units inside it.
    EXPECT_NE(white, image.pixel(200, 200));
    // The table's top-left corner, then a point on its top edge and one on its left edge.
    EXPECT_NE(white, image.pixel(220, 180));
    EXPECT_NE(white, image.pixel(240, 180));
    EXPECT_NE(white, image.pixel(220, 200));
    // Nothing where the table would be if its position were taken on the diagram.
    for (int x = 15; x < 110; ++x) {
        // The range encloses 20 to 100 by 30 to 70, where the table would lie without the module's
        // offset. ASSERT stops at the first stray pixel instead of reporting thousands.
        for (int y = 25; y < 80; ++y)
            ASSERT_EQ(white, image.pixel(x, y)) << x << "," << y;
    }
    // The table ends inside the module: white from there to the module's right frame.
    for (int x = 320; x < 350; ++x)
        EXPECT_EQ(white, image.pixel(x, 190)) << x;
    // The module's right frame is at 200 + 150 = 350. The rows of its two corners, 150 and 250,
    // are left out.
    for (int y = 151; y < 250; ++y)
        EXPECT_NE(white, image.pixel(350, y)) << y;
}

TEST_F(CGenerateDiagram, TheCentringOptionsChangeOnlyWhereTheArrangerPutsTables)
{
    // As an import leaves it: no places, so everything is arranged.
    Run("INSERT INTO [Project](id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, "
        "projectCfg_id) VALUES (1, 'Shop', 100, 'p-1', 1, 0, 1)");
    Run("INSERT INTO [Module](id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id, "
        "visBkColor) VALUES (1, 'Sales', 101, 'm-1', 1, 1, 1, '4294967295')");
    // Runs on across the tables, so that field ids and uids stay unique: the four tables get 2, 4,
    // 6 and 8 fields, ids 1 to 20 and uids 401 to 420.
    int field = 0;
    for (int entity = 1; entity <= 4; ++entity) {
        Run("INSERT INTO [Entity](id, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id) "
            "VALUES (" + std::to_string(entity) + ", 'T" + std::string(entity * 3, 'x') + "', " +
            std::to_string(300 + entity) + ", 'e-" + std::to_string(entity) + "', 1, 1, 1)");
        // Tables of different widths and heights.
        for (int line = 0; line < entity * 2; ++line) {
            ++field;
            Run("INSERT INTO [Field](id, name, type, sortOrder, uid, uuid, tmpDirtyFlag, "
                "entity_id, ownerProject_id) VALUES (" + std::to_string(field) + ", 'f" +
                std::to_string(field) + "', 'integer', " + std::to_string(line) + ", " +
                std::to_string(400 + field) + ", 'f-" + std::to_string(field) + "', 1, " +
                std::to_string(entity) + ", 1)");
        }
    }
    // Each run from the unplaced model, with the same banner.
    const auto generate = [&](bool horizontally, bool vertically) {
        // Stored places would be kept as they are and leave the centring options nothing to act
        // on, so tables, module and project all lose theirs before each run.
        Run("UPDATE [Entity] SET visPositionX = NULL, visPositionY = NULL, visSizeX = NULL, "
            "visSizeY = NULL, visSizeX2 = NULL, visSizeY2 = NULL");
        Run("UPDATE [Module] SET visPositionX = NULL, visPositionY = NULL, visSizeX = NULL, "
            "visSizeY = NULL, visSizeX2 = NULL, visSizeY2 = NULL");
        Run("UPDATE [Project] SET visSizeX = NULL, visSizeY = NULL, visSizeX2 = NULL, "
            "visSizeY2 = NULL");
        // Without the reset, consecutive images would differ by their banner and every comparison
        // of whole pictures would be spoiled.
        Quenta::CSettings::Instance()->SetValue(WString(L"/cfg/runCount"), 0);
        settings.bCenterHorizontally = horizontally;
        settings.bCenterVertically = vertically;
        return Generate("centring.png");
    };
    const QImage plain = generate(false, false);
    // The same options must give the same picture. Only then does a difference further down point
    // to the centring option.
    EXPECT_EQ(plain, generate(false, false));
    const QImage horizontal = generate(true, false);
    const QImage vertical = generate(false, true);
    for (const QImage* image : {&horizontal, &vertical}) {
        EXPECT_NE(plain, *image);
        // The rest of the drawing is as before.
        EXPECT_EQ(plain.size(), image->size());
        EXPECT_EQ(qRgb(0x96, 0x96, 0x96), image->pixel(0, 0));
    }
    // Rules out that both options end up moving the tables in the same way.
    EXPECT_NE(horizontal, vertical);
}
