#include "Services/projectloaderstandin.h"
#include "Services/projectscriptfixture.h"

#include <Services/ProjectSession/projectsessionservice.h>

#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace ServicesTest;
using Services::CProjectSessionService;

namespace
{

// mkdtemp replaces the six X characters in place and creates the directory, so it needs a writable
// buffer. The pointer it returns points into pattern, hence the copy into a new string. A failure
// gives an empty string. Removing the folder is left to the caller.
std::string MakeFolder()
{
    std::string pattern = TolviTest::TempHome() + "/session-XXXXXX";
    char* made = mkdtemp(&pattern[0]);
    return made ? std::string(made) : std::string();
}

// gtest builds a new fixture object for each test, so the datapack and the recorded loads start
// fresh. Members are destroyed in reverse order before the bases, so m_loader unregisters its
// factory first, while CScriptFixture is still alive.
class ProjectSessionService : public testing::Test, protected CScriptFixture
{
protected:
    // A row of the generated datapack with the given current values; null leaves one unset.
    boost::shared_ptr<Quenta::Services::CDatapackRow>
    Row(const wchar_t* name, const wchar_t* path, const wchar_t* ormId, const wchar_t* mvcId)
    {
        // The generator appends to whatever the datapack holds. Without this clear, a second call
        // in the same test would get the earlier row back at index 0.
        m_datapack.Clear(false);
        m_service.GenerateNewProjectSessionDatapack(Manager(), m_datapack, TString(L""));
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = m_datapack.GetRow(0);
        row->SetValue(TString(L"name"), TString(name));
        row->SetValue(TString(L"path"), TString(path));
        // Skipping SetValue keeps the id unset, which the validator reports as a missing choice.
        // Passing L"" is a different input: it sets a value, and the validator accepts it.
        if (ormId != nullptr)
            row->SetValue(TString(L"ormId"), TString(ormId));
        if (mvcId != nullptr)
            row->SetValue(TString(L"mvcId"), TString(mvcId));
        return row;
    }

    // "field: message" of each item, or nothing for an empty holder.
    std::vector<std::string> Validate(Quenta::Services::CDatapackRow& row, bool bCheckPath,
                                      const wchar_t* type = L"directory")
    {
        std::vector<std::string> items;
        Quenta::Services::CValidatorResultHolder result =
            m_service.ValidateNewProjectDatapackRow(Manager(), row, bCheckPath, TString(type));
        // The holder is tested before it is dereferenced. An empty one becomes an empty list,
        // which is what the cases expecting no items compare with.
        if (result.IsEmpty())
            return items;
        for (const Quenta::Services::stValidatorMessage& message : result->GetMessages()) {
            // EXPECT lets the loop go on after a wrong severity, so the texts are still collected
            // and compared by the caller.
            EXPECT_EQ(Quenta::Services::enmValidatorError, message.type);
            items.push_back(Narrow(message.field) + ": " + Narrow(message.message));
        }
        return items;
    }

    CProjectSessionService m_service;
    Quenta::Services::CContainerDatapack m_datapack{true};
    // The new-project template is loaded through the project loader.
    LoaderStandIn::stRegistered m_loader;
};

TEST_F(ProjectSessionService, GeneratesTheNewProjectDatapack)
{
    // Puts a row in beforehand, so that the generated one has to land at index 1.
    m_datapack.AddRow();
    EXPECT_TRUE(m_service.GenerateNewProjectSessionDatapack(Manager(), m_datapack,
                                                            TString(L"/work/projects")));
    // The whole vector is compared, so a changed column order or an additional column fails as
    // well as a missing one.
    EXPECT_EQ((std::vector<std::string>{"id:1:2", "name:2:0", "path:2:0", "mvcName:2:0",
                                        "mvcId:1:0", "ormName:2:0", "ormId:1:0"}),
              Columns(m_datapack));
    // Not cleared first: the earlier row stays.
    ASSERT_EQ(2u, m_datapack.GetRowsCount());
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = m_datapack.GetRow(1);
    EXPECT_EQ("New Project", Narrow(row->GetValue(TString(L"name"), true)));
    EXPECT_EQ("/work/projects", Narrow(row->GetValue(TString(L"path"), true)));
    // Filling in the default name and path must not make the row look edited by the user.
    EXPECT_FALSE(row->IsModified());
    // Rows() gives one string per row with the values joined by "|". The generator fills only name
    // and path, so the other five columns show "-". Index 1 again picks the generated row.
    EXPECT_EQ((std::vector<std::string>{"-|New Project|/work/projects|-|-|-|-"}),
              std::vector<std::string>{Rows(m_datapack, {L"id", L"name", L"path", L"mvcName",
                                                         L"mvcId", L"ormName", L"ormId"})[1]});

    // A null path, unlike the explicit one above, makes the service fall back to Documents/Tolvi
    // under the home folder. The datapack is new, so the generated row is at index 0 here.
    Quenta::Services::CContainerDatapack fresh(true);
    m_service.GenerateNewProjectSessionDatapack(Manager(), fresh, Quenta::Services::MakeNullString());
    EXPECT_EQ(TolviTest::TempHome() + "/Documents/Tolvi",
              Narrow(fresh.GetRow(0)->GetValue(TString(L"path"), false)));
}

TEST_F(ProjectSessionService, ValidatesTheNewProjectRow)
{
    const std::string folder = MakeFolder();
    const std::string file = folder + "/shop.tabula2";
    // The temporary stream closes at the end of the statement, so the one-byte file is on disk
    // before any path is checked.
    std::ofstream(file).put('x');
    // The characters are copied into a std::wstring in the same statement, because the pointer
    // from c_str() must not outlive the temporary that Wide() returns.
    const std::wstring dir = Wide(folder).c_str();
    const std::wstring missing = dir + L"/missing";
    // A null ormId or mvcId reaches Row() as "leave unset". The path is an owning string because
    // most cases build it from the temporary folder at run time.
    struct stCase {
        const wchar_t* name;
        std::wstring path;
        const wchar_t* ormId;
        const wchar_t* mvcId;
        bool bCheckPath;
        const wchar_t* type;
        std::vector<std::string> items;
    };
    // Items are compared in order: name, path, ORM, MVC. Blank text counts as empty, so L"  "
    // fails like L"". Without bCheckPath a missing path passes. An existing file fails as
    // "directory" with the same message as a missing path, yet passes as "file". The padded folder
    // path is reported without its spaces, which shows that it is trimmed before the check.
    const std::vector<stCase> cases{
        {L"Shop", dir, L"1", L"2", true, L"directory", {}},
        {L"  ", L" ", nullptr, nullptr, true, L"directory",
         {"name: Please enter project name", "path: Please enter valid path",
          "nOrmId: Please choose ORM framework", "nMvcId: Please choose MVC"}},
        // An empty id is 0, not a missing choice.
        {L"Shop", dir, L"", L"abc", true, L"directory", {}},
        {L"Shop", missing, L"1", L"2", false, L"directory", {}},
        {L"Shop", missing, L"1", L"2", true, L"directory",
         {"path: Specified path [" + Narrow(TString(missing.c_str())) + "] doesn't exist."}},
        {L"Shop", Wide(file).c_str(), L"1", L"2", true, L"directory",
         {"path: Specified path [" + file + "] doesn't exist."}},
        {L"Shop", Wide(file).c_str(), L"1", L"2", true, L"file", {}},
        {L"Shop", L" " + dir + L" ", L"1", L"2", true, L"file",
         {"path: Specified file [" + folder + "] doesn't exist."}},
        // The type matters only for a filled path.
        {L"Shop", L"", L"1", L"2", true, L"folder", {"path: Please enter valid path"}},
    };
    for (const stCase& c : cases) {
        // The row is rebuilt for each case, so an id set by one case can't leak into the next one
        // that leaves it unset.
        boost::shared_ptr<Quenta::Services::CDatapackRow> row =
            Row(c.name, c.path.c_str(), c.ormId, c.mvcId);
        EXPECT_EQ(c.items, Validate(*row, c.bCheckPath, c.type))
            << Narrow(TString(c.path.c_str())) << " " << Narrow(TString(c.type));
    }
    // The folder exists and the other fields are valid, so only the type can be at fault. Types
    // are matched case-sensitively: "Directory" is not "directory", and it surfaces as a failure
    // instead of a validator item.
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = Row(L"Shop", dir.c_str(), L"1", L"2");
    EXPECT_EQ("Unknown path type [Directory]",
              FailureOf([&] { Validate(*row, true, L"Directory"); }).message);
    std::filesystem::remove_all(folder);
}

TEST_F(ProjectSessionService, CommitsTheRowAsTrimmedParameters)
{
    // Spaces and the tab are stripped at the ends only, so "  My shop " becomes "My shop" with its
    // inner space kept. The ids are trimmed too: " 3 " becomes "3".
    boost::shared_ptr<Quenta::Services::CDatapackRow> row =
        Row(L"  My shop ", L" /work/shop\t", L" 3 ", L"4");
    Quenta::Services::CDataCommandResultHolder result =
        m_service.CommitNewProjectDatapackRow(Manager(), *row);
    // ASSERT stops the test here, since the result is dereferenced below.
    ASSERT_FALSE(result.IsEmpty());
    std::vector<std::string> params;
    for (const wchar_t* name : {L"name", L"path", L"ormId", L"mvcId"})
        params.push_back(Narrow(result->GetParam(TString(name), true)));
    EXPECT_EQ((std::vector<std::string>{"My shop", "/work/shop", "3", "4"}), params);
}

TEST_F(ProjectSessionService, CreatesANewProjectCommittedWithItsSession)
{
    const std::string folder = MakeFolder();
    Services::stProjectCreatorParams params;
    // The stored name stays as given, while the file name is derived from it: "my shop" becomes
    // MyShop.tabula2 in the project directory.
    params.strProjectName = TString(L"my shop");
    params.pathProjectDirectory = Quenta::CFilePath(Wide(folder));
    params.bAssignFileName = true;
    OrmModel::TSingle<OrmModel::CProjectCfg> cfg = Configuration(L"Scripted");
    CProjectSessionService::TSession pSession =
        m_service.CreateNewProjectSessionWithoutTemplates(Locator(), cfg, &Loader(), &params);
    EXPECT_TRUE(NothingPending());
    // Reading with SQL instead of through the session shows that the project was written by the
    // time the call returned. The query has no filter, so a second project row would fail the
    // comparison.
    EXPECT_EQ((std::vector<std::string>{"my shop|" + folder + "/MyShop.tabula2|" +
                                        std::to_string(cfg->GetId())}),
              Database().Rows("SELECT name, fullFileName, projectCfg_id FROM Project"));
    ASSERT_FALSE(pSession->GetProject().IsEmpty());
    EXPECT_EQ(cfg->GetId(), pSession->GetProjectCfg()->GetId());
    EXPECT_EQ(folder + "/MyShop.tabula2", Narrow(pSession->GetProjectFileName()));
    // The configuration's scripts are loaded into the session's engine.
    EXPECT_EQ("ImportFiles",
              Narrow(pSession->GetScriptSession()->GetScriptFunction(Logic::ScriptTypeImport)));
    // typeof yields "undefined" for an undeclared name instead of throwing, so "function" proves
    // that the script was evaluated in this engine.
    EXPECT_EQ("function", pSession->GetScriptSession()
                              ->GetScriptEngine()
                              ->evaluate(QStringLiteral("typeof ImportFiles"))
                              .toString()
                              .toStdString());

    // With templates the new project is committed the same way.
    CProjectSessionService::TSession pTemplated =
        m_service.CreateNewProjectSession(Locator(), Configuration(L"Scripted"), &Loader(), nullptr);
    EXPECT_TRUE(NothingPending());
    // No creator parameters were passed, so the name is the default one.
    EXPECT_EQ("Unnamed project", Narrow(pTemplated->GetProject()->GetName()));
    // The template's module is committed with it; the session without templates has none.
    EXPECT_EQ((std::vector<std::string>{"Main|" +
                                        std::to_string(pTemplated->GetProject()->GetId())}),
              Database().Rows("SELECT name, project_id FROM Module"));
    std::filesystem::remove_all(folder);
}

TEST_F(ProjectSessionService, CreatesSessionsWithAndWithoutProject)
{
    OrmModel::TSingle<OrmModel::CProjectCfg> cfg = Configuration(L"Scripted");
    // A null loader is accepted even though this configuration has scripts, and the session then
    // comes without a project.
    CProjectSessionService::TSession pEmpty = m_service.CreateProjectSession(Locator(), cfg, nullptr);
    EXPECT_TRUE(pEmpty->GetProject().IsEmpty());
    EXPECT_EQ("undefined", pEmpty->GetScriptSession()
                               ->GetScriptEngine()
                               ->evaluate(QStringLiteral("typeof GfsSupport"))
                               .toString()
                               .toStdString());
    // With a loader given, a script file that can't be found makes the creation fail instead of
    // being skipped.
    EXPECT_EQ("Missing script file",
              FailureOf([&] {
                  m_service.CreateProjectSession(Locator(), Configuration(L"MissingFile"), &Loader());
              }).header);
    // An empty configuration holder is rejected in the session's constructor, and the failure
    // passes through the service unchanged.
    EXPECT_EQ("Missing ProjectCfg in CTblaProjectSession constructor",
              FailureOf([&] {
                  m_service.CreateProjectSession(Locator(), OrmModel::TSingle<OrmModel::CProjectCfg>(),
                                                 &Loader());
              }).message);
}

TEST_F(ProjectSessionService, ListsTheProjectFiles)
{
    const std::string folder = MakeFolder();
    const std::string projectFile = folder + "/shop.tabula2";
    const std::string moduleFile = folder + "/main.module.xml";
    std::ofstream(projectFile).put('x');
    std::ofstream(moduleFile).put('x');
    OrmModel::TSingle<OrmModel::CProjectCfg> cfg = Configuration(L"NoScripts");
    Services::stProjectCreatorParams params;
    CProjectSessionService::TSession pSession =
        m_service.CreateNewProjectSessionWithoutTemplates(Locator(), cfg, nullptr, &params);
    OrmModel::TSingle<OrmModel::CProject> project = pSession->GetProject();
    // The path is replaced after creation, so that the project refers to the file made above. This
    // change and the modules are written by the single Flush after the loop.
    project->SetFullFileName(Wide(projectFile));
    Manager().Attach(project.Get());
    // One module has a file on disk, one has no external path at all, and one has a path whose
    // file was never created.
    const std::vector<std::pair<const char*, std::string>> modules{
        {"Main", moduleFile}, {"Inline", ""}, {"Gone", folder + "/gone.module.xml"}};
    for (const auto& entry : modules) {
        // Declared inside the loop so that the holder starts empty and CreateIfEmpty() makes a
        // separate module each time.
        OrmModel::TSingle<OrmModel::CModule> module;
        module.CreateIfEmpty()->SetName(Wide(entry.first));
        if (!entry.second.empty())
            module->SetExternalStoragePath(Wide(entry.second));
        module->SetProject(project);
        module->SetOwnerProject(project);
        Manager().Attach(module.Get());
    }
    Manager().Flush();

    // The list starts with "/kept" to show that GetProjectFiles appends to the caller's list and
    // doesn't replace it.
    auto files = [&](bool bProjectFile, bool bOnlyExisting) {
        std::list<Quenta::CFilePath> list{Quenta::CFilePath(L"/kept")};
        m_service.GetProjectFiles(pSession, list, bProjectFile, bOnlyExisting);
        std::vector<std::string> paths;
        for (const Quenta::CFilePath& file : list)
            paths.push_back(Narrow(file.GetPath()));
        return paths;
    };
    // The project file comes before the module files. "Inline" adds nothing, while "Gone" is
    // listed because existence isn't asked for.
    EXPECT_EQ((std::vector<std::string>{"/kept", projectFile, moduleFile, folder + "/gone.module.xml"}),
              files(true, false));
    EXPECT_EQ((std::vector<std::string>{"/kept", moduleFile, folder + "/gone.module.xml"}),
              files(false, false));
    EXPECT_EQ((std::vector<std::string>{"/kept", projectFile, moduleFile}), files(true, true));
    // Existence is looked up on each call and applies to the project file too: once removed, it
    // drops out although bProjectFile is still true.
    std::filesystem::remove(projectFile);
    EXPECT_EQ((std::vector<std::string>{"/kept", moduleFile}), files(true, true));
    std::filesystem::remove_all(folder);
}

} // namespace
