#include "../../Diagram/guiapplication.h"
#include "../importcontext.h"
#include "controllerstestsupport.h"
#include "testsupport.h"

#include <Controllers/Application/tolviapplicationcontroller.h>
#include <Controllers/Application/tolvicommandlinecontroller.h>

#include <qnCore/qnCommon/exception.h>

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using ControllersTest::CConsoleCapture;
using ControllersTest::CommandLine;

const char* const kHelpText =
    "\n"
    "Usage: tolvi input_command output_command modifiers\n"
    "       tolvi other_command\n"
    "\n"
    "List of input commands: \n"
    "-import-project ARG: import application model from ARG directory\n"
    "  -orm ARG         : ORM framework used in project\n"
    "  [-mvc ARG]       : MVC framework used in project (optional)\n"
    "\n"
    "List of output commands: \n"
    "-export-image      : exports imported data to image\n"
    "  [-without-border]: exports image without border (optional)\n"
    "\n"
    "Modifiers: \n"
    "-verbose           : display more detailed info about progress\n"
    "\n"
    "Other commands: \n"
    "-help              : display this help text\n"
    "-self-test         : validate tovli functions (generates test models)\n"
    "\n"
    "List of supported ORM and MVC frameworks: \n"
    "ORM frameworks     :  ['doctrine','doctrine2','cakephp','propel']\n"
    "MVC frameworks     :  ['symfony','symfony2','zend','other']\n"
    "\n"
    "More information about tolvi: https://www.quenta.org/\n"
    "---------------------------------------------------------------\n"
    "Example of usage: \n"
    "\n"
    "Import doctrine project and export it to image without border: \n"
    "tolvi -import-project project/path/Test -orm Doctrine -export-image image/path/output.png "
    "-without-border \n "
    "\n";

// Runs the test in a folder of its own, so the self-test's images never reach the source tree.
class CFolderScope
{
public:
    explicit CFolderScope(const fs::path& folder) : m_previous(fs::current_path())
    {
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    ~CFolderScope() { fs::current_path(m_previous); }

private:
    fs::path m_previous;
};

// Where the split foreign key's stubs leave the two tables: the boxes' outlines are found in
// the picture from their known corners, Person (100, 100) and Role (300, 150).
struct StubSides {
    bool personRight = false, personBottom = false, roleLeft = false, roleTop = false;
};

StubSides FindStubSides(const QImage& image)
{
    const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
    auto inked = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (image.pixel(x, y) != white)
                    return true;
        return false;
    };
    int personRight = 100, personBottom = 100;
    // Follow the top and the left edge of the outline to their ends.
    while (image.pixel(personRight + 1, 100) != white)
        ++personRight;
    while (image.pixel(100, personBottom + 1) != white)
        ++personBottom;
    StubSides sides;
    // A stub is 25 pixels long; look at the band just outside each side.
    sides.personRight = inked(personRight + 2, 101, personRight + 10, personBottom - 1);
    sides.personBottom = inked(101, personBottom + 2, personRight - 1, personBottom + 10);
    sides.roleLeft = inked(290, 151, 298, 200);
    sides.roleTop = inked(301, 140, 340, 148);
    return sides;
}

fs::path TestFolder()
{
    return fs::path(TolviTest::TempHome()) /
           testing::UnitTest::GetInstance()->current_test_info()->name();
}

class CTolviCommandLineControllerTest : public testing::Test
{
protected:
    CTolviCommandLineControllerTest() : folder(TestFolder()) { DiagramTest::GuiApp(); }

    int Run(const std::vector<std::string>& arguments)
    {
        Quenta::CCommandLineParser parser = CommandLine(arguments);
        return product.Get<Services::CTolviCommandLineController>().ProceedCommandLine(parser);
    }
    bool Verbose() { return product.Get<Services::CTolviApplicationController>().IsVerbose(); }

    ControllersTest::stProductContext product;
    CFolderScope folder;
    CConsoleCapture console;
};

} // namespace

TEST_F(CTolviCommandLineControllerTest, CommandLinesGiveTheirLinesAndExitCodes)
{
    // The help text on standard output, an argument error as one line on standard error.
    const struct {
        std::vector<std::string> arguments;
        int result;
        std::string output;
        std::string errors;
        bool verbose;
    } cases[] = {
        {{}, 0, kHelpText, "", false},
        {{"--HELP", "-self-test"}, 0, kHelpText, "", false},
        {{"-export-image", "x.png", "-help"}, 0, kHelpText, "", false},
        {{"-verbose"},
         1,
         "",
         "Error: Missing `import-project` parameter with directory to your project.\n",
         true},
        {{"-import-project", "/src/app"},
         1,
         "",
         "Error: Missing `orm` argument. Check help for more info.\n",
         false},
        {{"-import-project", "-orm", "doctrine"},
         1,
         "",
         "Error: Missing `import-project` parameter with directory to your project.\n",
         false},
    };
    for (const auto& c : cases) {
        const std::string line = c.arguments.empty() ? "(none)" : c.arguments.front();
        console.Clear();
        product.Get<Services::CTolviApplicationController>().SetVerbose(false);
        EXPECT_EQ(c.result, Run(c.arguments)) << line;
        EXPECT_EQ(c.output, console.Text()) << line;
        EXPECT_EQ(c.errors, console.Errors()) << line;
        EXPECT_EQ(c.verbose, Verbose()) << line;
    }
}

TEST_F(CTolviCommandLineControllerTest, ImportOfAMissingDirectoryFailsBeforeAnyProgress)
{
    try {
        Run({"-import-project", "/src/app", "-orm", "doctrine", "-export-image", "out.png"});
        FAIL() << "the import ran";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Can't find directory [/src/app]: No such file or directory",
                  String::ConvertToStdString(e.GetErrorMessage()));
    }
    EXPECT_EQ("", console.Text());
}

namespace
{

// The import half on the test configuration's scripts.
class CTolviCommandLineImportTest : public testing::Test, protected ControllersTest::stImportContext
{
protected:
    int Run(const std::vector<std::string>& arguments)
    {
        Quenta::CCommandLineParser parser = CommandLine(arguments);
        return product.Get<Services::CTolviCommandLineController>().ProceedCommandLine(parser);
    }

    CConsoleCapture console;
};

} // namespace

// Whatever the arguments show to be wrong is refused before the import reads a file: one
// line, no progress, nothing in the model database, no image.
TEST_F(CTolviCommandLineImportTest, RefusesWrongArgumentsBeforeTheImport)
{
    const std::string home = TolviTest::TempHome();
    std::ofstream(home + "/plain.txt") << "x";
    fs::create_directories(home + "/folder.png");
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"-import-project", SourceDir(), "-orm", "Generated", "-mvc", "Zend"},
         "Error: Missing `export-image` parameter with path to out image.\n"},
        {{"-import-project", SourceDir(), "-orm", "Generated", "-export-image", home + "/out.JPG"},
         "Error: Unsupported image extension `.jpg`. Only png formats are supported\n"},
        {{"-import-project", SourceDir(), "-orm", "Generated", "-export-image", home + "/out"},
         "Error: Unsupported image extension ``. Only png formats are supported\n"},
        {{"-import-project", SourceDir(), "-orm", "Hibernate", "-export-image", home + "/a.png"},
         "Unknown ORM type.Orm type [Hibernate] doesn't exists"},
        {{"-import-project", SourceDir(), "-orm", "Generated", "-mvc", "Rails", "-export-image",
          home + "/a.png"},
         "Unknown MVC type. Mvc type [Rails] doesn't exists"},
        {{"-import-project", home + "/plain.txt", "-orm", "Generated", "-export-image",
          home + "/a.png"},
         "Can't find directory [" + home + "/plain.txt]: Not a directory"},
        {{"-import-project", SourceDir(), "-orm", "Generated", "-export-image",
          home + "/missing/a.png"},
         "Can't write image file [" + home + "/missing/a.png]: the folder does not exist"},
        {{"-import-project", SourceDir(), "-orm", "Generated", "-export-image",
          home + "/plain.txt/a.png"},
         "Can't write image file [" + home + "/plain.txt/a.png]: Not a directory"},
        {{"-import-project", SourceDir(), "-orm", "Generated", "-export-image",
          home + "/folder.png"},
         "Can't write image file [" + home + "/folder.png]: not a regular file (a folder)"},
    };
    for (const auto& c : cases) {
        const std::string name = testing::PrintToString(c.arguments);
        console.Clear();
        std::string message;
        try {
            EXPECT_EQ(1, Run(c.arguments)) << name;
            message = console.Errors();
        } catch (const Quenta::exception& e) {
            message = String::ConvertToStdString(e.GetErrorMessage());
        }
        EXPECT_EQ(c.message, message) << name;
        EXPECT_EQ("", console.Text()) << name;
        EXPECT_TRUE(Rows("SELECT name FROM Project").empty()) << name;
        EXPECT_TRUE(Rows("SELECT name FROM Entity").empty()) << name;
    }
    EXPECT_FALSE(fs::exists(home + "/out.JPG"));
    EXPECT_FALSE(fs::exists(home + "/a.png"));
}

TEST_F(CTolviCommandLineImportTest, ReportsAnImportThatFoundNothingOnStandardError)
{
    const std::string empty = TolviTest::TempHome() + "/empty";
    fs::create_directories(empty);
    EXPECT_EQ(1, Run({"-import-project", empty, "-orm", "Generated", "-export-image",
                      TolviTest::TempHome() + "/empty.png"}));
    EXPECT_EQ("Error: No mapped class was found in [" + empty +
                  "] for the ORM framework [Generated]; no image is written.\n",
              console.Errors());
    EXPECT_EQ(std::string::npos, console.Text().find("Error")) << console.Text();
    EXPECT_FALSE(fs::exists(TolviTest::TempHome() + "/empty.png"));
}

TEST_F(CTolviCommandLineControllerTest, SelfTestDrawsBothImagesAndLeavesVerboseOff)
{
    EXPECT_EQ(0, Run({"-self-test", "-verbose"}));
    EXPECT_EQ("Generating test models...\nSelf test complete.\n", console.Text());
    EXPECT_FALSE(Verbose());

    const QImage withBorder("diagram-with-borders.png");
    const QImage withoutBorder("diagram-without-borders.png");
    ASSERT_EQ(QSize(1001, 1001), withBorder.size());
    ASSERT_EQ(QSize(1001, 1001), withoutBorder.size());
    EXPECT_EQ(qRgb(0x96, 0x96, 0x96), withBorder.pixel(0, 0));
    EXPECT_EQ(qRgb(0xFF, 0xFF, 0xFF), withoutBorder.pixel(0, 0));
    // Apart from the border both show the same drawing, and it is not empty.
    int differences = 0;
    bool drawn = false;
    for (int y = 1; y < 1000; ++y) {
        for (int x = 1; x < 1000; ++x) {
            differences += withBorder.pixel(x, y) != withoutBorder.pixel(x, y);
            drawn = drawn || withoutBorder.pixel(x, y) != qRgb(0xFF, 0xFF, 0xFF);
        }
    }
    EXPECT_EQ(0, differences);
    EXPECT_TRUE(drawn);
    // Role lies right of Person and a little lower: the middle of the gap between them is left
    // of Role, so the stubs face each other across the gap.
    const StubSides sides = FindStubSides(withoutBorder);
    EXPECT_TRUE(sides.personRight);
    EXPECT_FALSE(sides.personBottom);
    EXPECT_TRUE(sides.roleLeft);
    EXPECT_FALSE(sides.roleTop);
    // Set TOLVI_KEEP_TEST_IMAGES to a folder to look at the pictures afterwards.
    if (const char* keep = std::getenv("TOLVI_KEEP_TEST_IMAGES")) {
        for (const char* name : {"diagram-with-borders.png", "diagram-without-borders.png"})
            fs::copy_file(name, fs::path(keep) / name, fs::copy_options::overwrite_existing);
    }
    // Exactly the two files, overwritten by a second run.
    EXPECT_EQ(2, std::distance(fs::directory_iterator("."), fs::directory_iterator()));
    EXPECT_EQ(0, Run({"-self-test"}));
    EXPECT_EQ(2, std::distance(fs::directory_iterator("."), fs::directory_iterator()));
}

TEST_F(CTolviCommandLineControllerTest, SelfTestIntoAFolderThatCannotBeWrittenFails)
{
    // The current folder is gone: nothing can be written into it.
    fs::create_directories("gone");
    fs::current_path("gone");
    fs::remove(fs::current_path());
    try {
        Run({"-self-test"});
        FAIL() << "the self-test passed";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Can't write image file [diagram-with-borders.png]: the folder does not exist",
                  String::ConvertToStdString(e.GetErrorMessage()));
    }
    EXPECT_EQ("Generating test models...\n", console.Text());
}

TEST(CTolviCommandLineController, ExportOptionsGiveTheBorderAndTheCentringFlags)
{
    const struct {
        std::vector<std::string> arguments;
        bool horizontally;
        bool vertically;
        bool border;
    } cases[] = {
        {{}, false, false, true},
        {{"-without-border"}, false, false, false},
        {{"-center-entities-horizontally", "yes"}, true, false, true},
        {{"-center-entities-vertically", "1"}, false, true, true},
        {{"-center-entities-horizontally", "7", "-center-entities-vertically", "YES"},
         true,
         true,
         true},
        {{"-center-entities-horizontally", "no", "-center-entities-vertically", "0"},
         false,
         false,
         true},
        {{"-center-entities-horizontally", "x", "-without-border"}, false, false, false},
        // A missing value.
        {{"-center-entities-horizontally", "-center-entities-vertically"}, false, false, true},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments)
            line += argument + " ";
        const Quenta::CCommandLineParser parser = CommandLine(c.arguments);
        const Services::stGenerateDiagramSettings settings =
            Services::CTolviCommandLineController::ReadDiagramSettings(parser);
        EXPECT_EQ(c.horizontally, settings.bCenterHorizontally) << line;
        EXPECT_EQ(c.vertically, settings.bCenterVertically) << line;
        EXPECT_EQ(c.border, settings.bBorder) << line;
    }
}
