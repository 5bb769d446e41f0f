/*
 * Drives the controller that opens project sessions in its three ways: by importing a directory of
 * schema files, by creating a new project and by loading a saved file. Each test looks at the
 * returned session and also queries the database behind it, since a session stands for rows that
 * were really stored. Console output is captured from the start of each test, which shows how far
 * a failing call got. Import supplies the usual arguments, so tests vary just the MVC name and the
 * directory.
 */
#include "../importcontext.h"

#include <Controllers/ProjectSession/newprojectsessioncontroller.h>
#include <Controllers/ProjectSession/projectsessioncontroller.h>

#include <Logic/tblaProjectSession/tblaprojectsession.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

namespace
{

using ServicesTest::FailureOf;
using ServicesTest::Narrow;
using ServicesTest::Wide;
typedef String::CSmartString<wchar_t> TString;
typedef Services::CNewProjectSessionController::TSession TSession;

class NewProjectSessionController : public testing::Test, protected ControllersTest::stImportContext
{
protected:
    Services::CNewProjectSessionController& Controller()
    {
        return product.Get<Services::CNewProjectSessionController>();
    }
    // The ORM is fixed to "Generated". A null or an empty mvc means that no MVC framework is
    // named, and the session then gets "Without MVC".
    TSession Import(const wchar_t* mvc, const std::string& directory = SourceDir())
    {
        return Controller().ImportProjectFromDirectory(L"Generated", mvc,
                                                       Quenta::CFilePath(Wide(directory)));
    }
    std::vector<std::string> Fields()
    {
        // Gives one text per field with the dirty flag of its table, such as "Post.id|1". Sorting
        // by the first column keeps the result independent of the order of import.
        return Rows("SELECT e.name || '.' || f.name, e.tmpDirtyFlag FROM Field f JOIN Entity e ON "
                    "f.entity_id = e.id ORDER BY 1");
    }

    ControllersTest::CConsoleCapture console;
};

TEST_F(NewProjectSessionController, ImportsTheSourceDirectoryIntoAProjectNamedAfterIt)
{
    // Has to exist before the import starts in order to collect its progress lines, which do not
    // go to the console.
    ServicesTest::CProgressRecorder progress;
    // The trailing slash is deliberate: the heading repeats the path as given, while the project's
    // name and file name must come out as if it were not there.
    TSession pSession = Import(nullptr, SourceDir() + "/");
    ASSERT_TRUE(pSession);
    EXPECT_EQ("Importing Generated project from directory:\n" + SourceDir() +
                  "/\nInitializing project...\nScanning for files...\nImporting files...\n",
              console.Text());
    EXPECT_NE(progress.lines.end(), std::find(progress.lines.begin(), progress.lines.end(),
                                              "Found [2] schema files to import."));
    EXPECT_EQ(std::vector<std::string>{"app|" + SourceDir() + "/App.tabula2"},
              Rows("SELECT name, fullFileName FROM Project"));
    // Ties the session to the single stored project instead of a copy held in memory.
    EXPECT_EQ(pSession->GetProject()->GetId(), std::stoi(Rows("SELECT id FROM Project").at(0)));
    EXPECT_EQ("Generated", Narrow(pSession->GetProjectCfg()->GetOrm(false)->GetName()));
    EXPECT_EQ("Without MVC", Narrow(pSession->GetProjectCfg()->GetMvc(false)->GetName()));
    // Committed, and dirty for the diagram that draws it.
    EXPECT_EQ((std::vector<std::string>{"Post.id|1", "Post.title|1", "User.email|1", "User.id|1"}),
              Fields());
    // An empty unit of work means that no change is still waiting to be written.
    EXPECT_TRUE(product.context.GetEntityManager().GetUnitOfWork()->IsEmpty());
}

TEST_F(NewProjectSessionController, NamesTheMvcFrameworkOnlyWhenOneIsGiven)
{
    Import(L"Zend");
    EXPECT_EQ("Importing Generated+Zend project from directory:\n" + SourceDir() +
                  "\nInitializing project...\nScanning for files...\nImporting files...\n",
              console.Text());
    // Cleared so that the second heading has to begin at position 0; the first import's text would
    // otherwise come ahead of it.
    console.Clear();
    TSession pSession = Import(L"");
    EXPECT_EQ(0u, console.Text().find("Importing Generated project from directory:\n"));
    EXPECT_EQ("Without MVC", Narrow(pSession->GetProjectCfg()->GetMvc(false)->GetName()));
}

TEST_F(NewProjectSessionController, ADirectoryWithoutSchemasStillRunsTheImport)
{
    const std::string empty = ConfigurationTest::MakeFolder("empty");
    TSession pSession = Import(nullptr, empty);
    // The module "Main" is created even though there is nothing to put into it.
    EXPECT_EQ(std::vector<std::string>{"Main"}, Rows("SELECT name FROM Module"));
    EXPECT_TRUE(Fields().empty());
    // The project takes the last part of the directory's path as its name.
    EXPECT_EQ(Narrow(Quenta::CFilePath(Wide(empty)).GetFileName().GetPath()),
              Narrow(pSession->GetProject()->GetName()));
}

TEST_F(NewProjectSessionController, AMissingDirectoryFailsBeforeAnySessionIsMade)
{
    EXPECT_EQ("Can't find directory [" + SourceDir() + "/missing]: No such file or directory",
              FailureOf([&] { Import(nullptr, SourceDir() + "/missing"); }).message);
    // Not even the heading is printed, so the directory is checked before anything else becomes
    // visible.
    EXPECT_EQ("", console.Text());
    // Both counts come back as one row, joined as "0|0"; a configuration left behind without a
    // project would show as "0|1".
    EXPECT_EQ(std::vector<std::string>{"0|0"},
              Rows("SELECT (SELECT count(*) FROM Project), (SELECT count(*) FROM ProjectCfg)"));
    // A file is no directory either.
    EXPECT_EQ("Can't find directory [" + SourceDir() + "/config/readme.txt]: Not a directory",
              FailureOf([&] { Import(nullptr, SourceDir() + "/config/readme.txt"); }).message);
}

TEST_F(NewProjectSessionController, CreatesNewSessionsWithOrWithoutTheTemplates)
{
    const std::string folder = ConfigurationTest::MakeFolder("new");
    // The last argument asks for the templates; with true the new project gets a "Main" module.
    TSession pWith = Controller().CreateNewProjectSession(L"Scripted", nullptr, Wide(folder),
                                                          TString(L"Shop"), true);
    EXPECT_EQ("Shop", Narrow(pWith->GetProject()->GetName()));
    EXPECT_EQ(folder + "/Shop.tabula2", Narrow(pWith->GetProjectFileName()));
    EXPECT_EQ(std::vector<std::string>{"Main"}, Rows("SELECT name FROM Module"));

    TSession pWithout = Controller().CreateNewProjectSession(L"Scripted", nullptr, Wide(folder),
                                                             TString(L"Bare"), false);
    // There is still one module, the first project's. Had the second call run the templates as
    // well, "Main" would be listed twice.
    EXPECT_EQ(std::vector<std::string>{"Main"}, Rows("SELECT name FROM Module"));
    EXPECT_NE(pWith->GetProject()->GetId(), pWithout->GetProject()->GetId());

    // The locator is told the project's directory.
    ServicesTest::CDocumentLocator locator;
    // The ORM name is unknown, so the call fails, yet the locator has its path by then: it is set
    // before the failure.
    EXPECT_TRUE(FailureOf([&] {
                    Controller().CreateNewProjectSession(locator, L"Nope", nullptr, Wide(folder),
                                                         TString(L"X"), false);
                }).bThrown);
    EXPECT_EQ(folder, Narrow(locator.projectPath.GetPath()));
}

TEST_F(NewProjectSessionController, SavesAndLoadsProjectFiles)
{
    const std::string folder = ConfigurationTest::MakeFolder("files");
    TSession pSession = Import(nullptr);
    const std::string file = folder + "/saved.tabula2";
    // Saving also resets the project's modified flag in the database, which the query after the
    // file checks confirms.
    Controller().SaveProject(pSession, Wide(file));
    Quenta::CXmlManipulator written;
    ASSERT_TRUE(written.LoadFromFile(Wide(file).c_str()));
    EXPECT_EQ("app", Narrow(written.GetRootElement()->GetAttribute(L"name")));
    EXPECT_TRUE(written.GetRootElement()->HasChildElement(L"module"));
    EXPECT_EQ(std::vector<std::string>{"0"}, Rows("SELECT tmpModifiedFlag FROM Project"));

    TSession pLoaded = Controller().LoadProject(Wide(file));
    // Loading adds a second project beside the open one instead of reusing its row, hence the
    // different ids in the same database.
    EXPECT_NE(pSession->GetProject()->GetId(), pLoaded->GetProject()->GetId());
    EXPECT_EQ("app", Narrow(pLoaded->GetProject()->GetName()));
    EXPECT_EQ("Generated", Narrow(pLoaded->GetProjectCfg()->GetOrm(false)->GetName()));
    // A project just loaded counts as unmodified, although loading has only now stored its rows.
    EXPECT_EQ(0, pLoaded->GetProject()->GetTmpModifiedFlag());

    EXPECT_EQ(
        "Can't find project [" + folder + "/missing.tabula2]",
        FailureOf([&] { Controller().LoadProject(Wide(folder + "/missing.tabula2")); }).message);
}

TEST_F(NewProjectSessionController, WithoutTheArchiveNothingIsImported)
{
    // Takes the loader away before the import; the import must then stop with a message and leave
    // no project row behind.
    Controller().SetArchiveLoader(nullptr);
    EXPECT_EQ("Application data archive isn't loaded", FailureOf([&] { Import(nullptr); }).message);
    EXPECT_TRUE(Rows("SELECT id FROM Project").empty());
    // The session controller is registered beside it.
    EXPECT_NE(nullptr, &product.Get<Services::CProjectSessionController>());
}

} // namespace
