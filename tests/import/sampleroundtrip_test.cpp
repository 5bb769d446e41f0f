// The shipped sample through the application's services as a user's session takes it: imported,
// laid out as the export draws it, saved with one bundle in a module file of its own, opened
// with the update in a fresh application context and saved again.
#include "importfixture.h"

#include <Services/ProjectSession/projectserializerservice.h>

#include <Logic/diagramLogic/diagramimagesinitter.h>
#include <Logic/diagramLogic/diagramserializerload.h>

#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>

#include <Diagram/ERD/model.h>
#include <Diagram/Extension/managereditortbla.h>

#include <qnCore/qnFileSystem/filePath/pathencoding.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace ImportTest;

namespace
{

namespace fs = std::filesystem;

// A module saved to a file of its own, an entity of that module and one of the other module.
struct stMovedModule
{
    const char* name;
    const char* entity;
    const char* otherEntity;
};

// The last module of the project, and the first, which must keep its place before the other.
const stMovedModule kLastModule = {"AcmeShopBundle", "OrderLine", "PostComment"};
const stMovedModule kFirstModule = {"AcmeBlogBundle", "PostComment", "OrderLine"};

std::string Sample()
{
    return fs::canonical(FixtureFolder("") + "/../../../samples/acme-shop").string();
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Empty when the texts are equal, else their first differing lines.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return std::string();
    std::istringstream left(expected), right(actual);
    std::string a, b;
    for (int line = 1;; ++line) {
        const bool bLeft = static_cast<bool>(std::getline(left, a));
        const bool bRight = static_cast<bool>(std::getline(right, b));
        if (!bLeft && !bRight)
            return "the texts differ in their line ends";
        if (!bLeft || !bRight || a != b)
            return "line " + std::to_string(line) + ":\n- " + (bLeft ? a : "(end)") + "\n+ " +
                   (bRight ? b : "(end)");
    }
}

Quenta::CFilePath ProgramPath(const std::string& path)
{
    return Quenta::CFilePath(TString(Quenta::PathEncoding::FromUtf8(path).c_str()));
}

// The diagram of the project as the export builds it: what has no place yet is arranged and
// its position and size are stored in the model.
void LayOut(Quenta::Orm::IOrmEntityManager& manager, long projectId)
{
    auto* model = new Diagram::ERD::CModel;
    Diagram::Extension::CManagerEditorTbla editor(false);
    editor.SetModel(model, true);
    Logic::stDiagramImagesInitter().RegisterImages(model);
    Logic::CDiagramSerializerLoad::stLoaderSettings settings;
    Logic::CDiagramSerializerLoad(*model, manager, settings).LoadFromProjectById(projectId);
}

// The project's visual values that the files carry, one line an object.
std::vector<std::string> VisualValues(CImportFixture& fixture, long projectId)
{
    const std::string project = std::to_string(projectId);
    std::vector<std::string> lines;
    for (const char* table : {"Module", "Entity"}) {
        const std::string owner =
            std::string(table) == "Module" ? "project_id" : "ownerProject_id";
        for (const std::string& row : fixture.Database().Rows(
                 "SELECT name, visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, "
                 "visSizeY2 FROM " + std::string(table) + " WHERE " + owner + " = " +
                 project + " ORDER BY name"))
            lines.push_back(std::string(table) + "|" + row);
    }
    return lines;
}

class SampleRoundTrip : public testing::Test
{
protected:
    SampleRoundTrip()
    {
        std::string pattern = (fs::temp_directory_path() / "tolvi-roundtrip-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_folder = pattern;
    }
    ~SampleRoundTrip() override
    {
        std::error_code ignored;
        if (!m_folder.empty())
            fs::remove_all(m_folder, ignored);
    }

    std::string ProjectFile() const { return m_folder + "/acme-shop.tabula2"; }
    std::string ModuleFile() const
    {
        return m_folder + "/bundles/" + m_moved.name + ".module.xml";
    }
    void Run(const stMovedModule& moved);
    void RunCatching(const stMovedModule& moved)
    {
        try {
            Run(moved);
        } catch (const Quenta::exception& e) {
            FAIL() << Narrow(e.GetDiagnosticInformation());
        }
    }

    stMovedModule m_moved = kLastModule;

    std::string m_folder;
};

TEST_F(SampleRoundTrip, SavedOpenedAndSavedAgainGivesTheSameFilesAndTheSameModel)
{
    RunCatching(kLastModule);
}

// The module file's module is merged where the project file refers to it, not after the
// project's own modules.
TEST_F(SampleRoundTrip, AModuleBeforeOthersInAFileOfItsOwnKeepsItsPlace)
{
    RunCatching(kFirstModule);
}

void SampleRoundTrip::Run(const stMovedModule& moved)
{
    m_moved = moved;
    ASSERT_FALSE(m_folder.empty());
    std::vector<std::string> imported, importedVisuals;
    std::string project, module;
    {
        CImportFixture fixture;
        fixture.LoadDocuments();
        const stImportRun run = fixture.Run(Sample(), L"Doctrine2", L"Symfony2");
        ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
        OrmModel::TSingle<OrmModel::CProject> loaded = fixture.Session()->GetProject();
        LayOut(fixture.Manager(), loaded->GetId());
        imported = fixture.ModelDump();
        importedVisuals = VisualValues(fixture, loaded->GetId());

        // As the editor's "save as" with one bundle moved out: both paths absolute.
        loaded->SetFullFileName(ProgramPath(ProjectFile()).GetPath());
        OrmModel::TCollection<OrmModel::CModule> modules = loaded->GetModules(true);
        bool bMoved = false;
        for (unsigned int i = 0; i < modules.GetCount(); ++i) {
            if (Narrow(modules.Get(i)->GetName()) == moved.name) {
                modules.Get(i)->SetExternalStoragePath(ProgramPath(ModuleFile()).GetPath());
                bMoved = true;
            }
        }
        ASSERT_TRUE(bMoved) << "the sample has no module " << moved.name;
        fixture.Manager().Flush();
        ASSERT_TRUE(Services::CProjectSerializerService().SaveProject(
            fixture.Session(), ProgramPath(ProjectFile()), false, false, true, true));
        project = Bytes(ProjectFile());
        module = Bytes(ModuleFile());
    }
    ASSERT_FALSE(project.empty());
    ASSERT_FALSE(module.empty());
    const std::string entity = std::string("name=\"") + moved.entity + "\"";
    const std::string otherEntity = std::string("name=\"") + moved.otherEntity + "\"";
    EXPECT_NE(std::string::npos, project.find(std::string("bundles/") + moved.name + ".module.xml"))
        << project;
    EXPECT_EQ(std::string::npos, project.find(entity)) << project;
    EXPECT_NE(std::string::npos, project.find(otherEntity)) << project;
    EXPECT_NE(std::string::npos, module.find(entity)) << module;
    EXPECT_NE(std::string::npos, module.find("<visual-data")) << module;
    EXPECT_NE(std::string::npos, project.find("<visual-data")) << project;
    // The two bundles and the fourteen entities.
    EXPECT_EQ(16u, importedVisuals.size());

    CImportFixture fresh;
    Services::CProjectSerializerService serializer;
    const boost::shared_ptr<Logic::CTblaProjectSession> session = serializer.OpenProjectSession(
        fresh.Manager(), fresh.Locator(), ProgramPath(ProjectFile()), &fresh.ArchiveLoader(), true);
    ASSERT_TRUE(session && !session->GetProject().IsEmpty());
    const long projectId = session->GetProject()->GetId();
    EXPECT_EQ(imported, fresh.ModelDump(projectId, std::string(), std::string()));
    EXPECT_EQ(importedVisuals, VisualValues(fresh, projectId));

    ASSERT_TRUE(serializer.SaveProject(session, ProgramPath(ProjectFile()), false, false, true,
                                       true));
    EXPECT_EQ("", FirstDifference(project, Bytes(ProjectFile())));
    EXPECT_EQ("", FirstDifference(module, Bytes(ModuleFile())));
}

} // namespace
