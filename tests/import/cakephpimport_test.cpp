// The CakePHP importer on its fixture application through the project script service with the
// shipped archive: the files it scans, its warnings and the model the project loader reads.
#include "importfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace ImportTest;

namespace
{

std::string App() { return FixtureFolder("cakephp"); }

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Compares with the golden file beside the fixture; TOLVI_UPDATE_GOLDEN=1 rewrites it.
void ExpectGolden(const std::string& name, const std::string& actual)
{
    const std::string path = App() + "/expected/" + name;
    if (std::getenv("TOLVI_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
        return;
    }
    EXPECT_EQ(ReadBytes(path), actual) << "golden file " << path;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class CakePhpImport : public testing::Test
{
protected:
    CImportFixture m_fixture;
};

} // namespace

TEST_F(CakePhpImport, ImportsTheFixtureApplicationWithItsWarnings)
{
    m_fixture.LoadDocuments();
    const stImportRun run = m_fixture.Run(App(), L"CakePHP", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    EXPECT_TRUE(m_fixture.NothingPending());
    // Model folders and schema files only: no behaviour, data source, AppModel, controller or
    // vendor class.
    EXPECT_EQ(17u, run.files.size());
    for (const std::string& file : run.files) {
        EXPECT_EQ(std::string::npos, file.find("Behavior")) << file;
        EXPECT_EQ(std::string::npos, file.find("AppModel")) << file;
        EXPECT_EQ(std::string::npos, file.find("Controller")) << file;
        EXPECT_EQ(std::string::npos, file.find("Vendor")) << file;
    }
    EXPECT_TRUE(HasLine(run.progress, "Skipping [" + App() +
                                          "/app/Model/Broken.php]: the PHP parser can't read it"))
        << Text(run.progress);
    EXPECT_EQ(1, std::count_if(run.progress.begin(), run.progress.end(), [](const std::string& line) {
                  return line.find("Skipping [" + App() +
                                   "/app/Model/Address.php]: Address::$hasMany is no array "
                                   "literal that can be read") == 0;
              }))
        << Text(run.progress);
    EXPECT_TRUE(HasLine(run.progress, "Imported [16] of [17] schema files"))
        << Text(run.progress);
    ASSERT_EQ(1u, run.documents.size());
    ExpectGolden("project.tabula2", Normalised(run.documents[0], App(), "/app"));
    ExpectGolden("model.dump.txt", Text(m_fixture.ModelDump(App(), "/app")));
}

TEST_F(CakePhpImport, GivesTheSameModelWithTheOtherMvcFramework)
{
    m_fixture.LoadDocuments();
    const stImportRun run = m_fixture.Run(App(), L"CakePHP", L"Other");
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    EXPECT_EQ(ReadBytes(App() + "/expected/model.dump.txt"),
              Text(m_fixture.ModelDump(App(), "/app")));
}

TEST_F(CakePhpImport, AnApplicationWithoutModelsLoadsAnEmptyDocument)
{
    CFixtureCopy copy(App() + "/app/Controller", "empty");
    const stImportRun run = m_fixture.Run(copy.Path(), L"CakePHP", nullptr);
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    EXPECT_TRUE(run.files.empty());
    ASSERT_EQ(1u, run.documents.size());
    EXPECT_EQ(Normalised("<?xml version=\"1.0\" encoding=\"UTF-8\"?><tabula/>"),
              Normalised(run.documents[0]));
}
