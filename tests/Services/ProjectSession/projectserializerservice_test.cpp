/*
 * Runs the project serializer against a database and small XML documents, most of them files that
 * the tests write into a folder of their own. A test makes a session, loads, opens, attaches or
 * saves through m_service, and then compares the session's project object, rows read by SQL, or
 * the XML written. A change that a test makes itself goes through Manager().Attach() and
 * Manager().Flush() before its row is read, because the SQL helpers see just what has been
 * written. The attach tests build on the same fixture and start from a session that already holds
 * a project.
 */
#include "Services/projectscriptfixture.h"

#include <Services/ProjectSession/projectserializerservice.h>
#include <Services/ProjectSession/projectsessionservice.h>

#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>
#include <Logic/xmlSerialization/projectLoader/projectpreloader.h>

#include <OrmModel/projectConfiguration/importexportformat.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapackheader.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnServices/utils/validatorresult.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace ServicesTest;
using Services::CProjectSerializerService;

namespace
{

typedef boost::shared_ptr<Logic::CTblaProjectSession> TSession;
typedef OrmModel::TSingle<OrmModel::CProject> TProject;

// One primary and one plain field, so that a round trip can show both that fields survive and that
// the primary key mark stays on the right one. The framework names must match configurations known
// to the fixture.
const char* const kShop = "<tabula name='Shop' description='The shop' orm='Scripted' "
                          "mvc='Without MVC'>"
                          "<module name='Main'><entity name='User'>"
                          "<field name='id' type='integer' primary='true'/>"
                          "<field name='email' type='string'/></entity></module>"
                          "</tabula>";

// The validator result that the call raised: "field: message" of each item.
template <class TCall> std::vector<std::string> RaisedItems(TCall call)
{
    // A call that returns normally yields the marker "(nothing raised)", so it can't be mistaken
    // for a raised result without messages, which yields an empty list. Exceptions of other types
    // pass through and fail the test.
    std::vector<std::string> items;
    try {
        call();
        items.push_back("(nothing raised)");
    } catch (const Quenta::Services::CValidatorResultHolder& result) {
        // The holder may carry no result, so it is tested before the arrow operator reaches into
        // it.
        if (!result.IsEmpty()) {
            for (const Quenta::Services::stValidatorMessage& message : result->GetMessages())
                items.push_back(Narrow(message.field) + ": " + Narrow(message.message));
        }
    }
    return items;
}

// Joins the script fixture's database, locator and loader with a scratch folder and the service
// under test. The helpers that read rows query whole tables, so their answers cover every project
// a test has created, not just the current session's.
class ProjectSerializerService : public testing::Test, protected CScriptFixture
{
protected:
    ProjectSerializerService() : m_folder(ConfigurationTest::MakeFolder("serializer")) {}

    // Writing the same name again replaces the content. The returned path is built with a forward
    // slash, and tests compare it literally with the stored file name, so the form must stay the
    // same here and in Path().
    std::string File(const std::string& name, const std::string& text)
    {
        const std::string path = m_folder + "/" + name;
        ConfigurationTest::WriteFile(path, text);
        return path;
    }
    // Names a file without creating it, which serves both for targets of a save and for a file
    // that must not exist.
    Quenta::CFilePath Path(const std::string& name)
    {
        return Quenta::CFilePath(Wide(m_folder + "/" + name));
    }

    // The session has a configuration but no project yet, so the first load has to create one.
    TSession EmptySession(const wchar_t* orm = L"Scripted")
    {
        return Services::CProjectSessionService().CreateProjectSession(
            Locator(), Configuration(orm), &Loader());
    }
    // A committed project named "Shop" without modules.
    TSession ProjectSession(const wchar_t* orm = L"Scripted")
    {
        Services::stProjectCreatorParams params;
        params.strProjectName = TString(L"Shop");
        return Services::CProjectSessionService().CreateNewProjectSessionWithoutTemplates(
            Locator(), Configuration(orm), &Loader(), &params);
    }

    // Sorted by name, so expectations don't depend on the order in which modules were inserted.
    std::vector<std::string> Modules()
    {
        return Database().Rows("SELECT name FROM Module ORDER BY name");
    }
    // Gives "Main.User" for the entity User in the module Main. The inner join leaves out an
    // entity without a module.
    std::vector<std::string> Entities()
    {
        return Database().Rows("SELECT m.name || '.' || e.name FROM Entity e JOIN Module m ON "
                               "e.module_id = m.id ORDER BY 1");
    }
    // Reads the row by SQL rather than the object, so a flag that was set in memory but not
    // written shows its old value. Anything but exactly one row gives "(no row)", which equals no
    // flag.
    std::string StoredFlag(const TProject& project)
    {
        const std::vector<std::string> rows = Database().Rows(
            "SELECT tmpModifiedFlag FROM Project WHERE id = " + std::to_string(project->GetId()));
        return rows.size() == 1 ? rows[0] : "(no row)";
    }
    // SQLite's total_changes() counts the rows inserted, updated or deleted since the connection
    // was opened. The difference between two calls is therefore the number of row writes in
    // between, and the SELECT itself adds nothing.
    long long Changes() { return std::stoll(Database().Rows("SELECT total_changes()").at(0)); }

    CProjectSerializerService m_service;
    std::string m_folder;
};

TEST_F(ProjectSerializerService, LoadsIntoASessionWithoutProjectAsANewProjectOfItsConfiguration)
{
    TSession pSession = EmptySession();
    // Guards the premise: with a project already present the load would take the other path, the
    // one tested next.
    ASSERT_TRUE(pSession->GetProject().IsEmpty());
    EXPECT_TRUE(m_service.LoadProjectFromFile(
        pSession, Quenta::CFilePath(Wide(File("shop.tabula2", kShop))), false));
    TProject project = pSession->GetProject();
    ASSERT_FALSE(project.IsEmpty());
    // The name comes from the root element, the file name from the path given to the load, and the
    // configuration id from the session. Rows() joins the columns of a row with a bar.
    EXPECT_EQ(std::vector<std::string>{"Shop|" + m_folder + "/shop.tabula2|" +
                                       std::to_string(pSession->GetProjectCfg()->GetId())},
              Database().Rows("SELECT name, fullFileName, projectCfg_id FROM Project"));
    EXPECT_EQ(std::vector<std::string>{"Main.User"}, Entities());
    EXPECT_TRUE(NothingPending());
}

// A session that has a project keeps it: loads add modules to that project instead of creating
// another.
TEST_F(ProjectSerializerService, LoadsIntoTheSessionsOwnProject)
{
    TSession pSession = ProjectSession();
    const int id = pSession->GetProject()->GetId();
    m_service.LoadProjectFromFile(pSession, Quenta::CFilePath(Wide(File("shop.tabula2", kShop))),
                                  false);
    // The second document has no name on its root and other modules than the first. The project
    // must keep its id and the name "Shop", and "Blog" must join "Main" rather than replace it.
    m_service.LoadProjectFromFile(
        pSession,
        Quenta::CFilePath(Wide(File("blog.tabula2", "<tabula><module name='Blog'/></tabula>"))),
        false);
    EXPECT_EQ(id, pSession->GetProject()->GetId());
    EXPECT_EQ(std::vector<std::string>{std::to_string(id) + "|Shop"},
              Database().Rows("SELECT id, name FROM Project"));
    EXPECT_EQ((std::vector<std::string>{"Blog", "Main"}), Modules());
    EXPECT_TRUE(NothingPending());
}

// The file doesn't exist, so the load throws. Both the session and the table are checked, because
// a project created ahead of the failure could otherwise stay behind in either of them.
TEST_F(ProjectSerializerService, ALoadThatFailsLeavesTheSessionWithoutProject)
{
    TSession pSession = EmptySession();
    const stFailure failure =
        FailureOf([&] { m_service.LoadProjectFromFile(pSession, Path("missing.tabula2"), false); });
    EXPECT_TRUE(failure.bThrown);
    EXPECT_TRUE(pSession->GetProject().IsEmpty());
    EXPECT_TRUE(Database().Rows("SELECT id FROM Project").empty());
}

TEST_F(ProjectSerializerService, StrippingRemovesTheRootsAttributesAndFirstOrmAttributesOnly)
{
    // The document has two orm-attributes elements, one with a child and one empty after the
    // module. Just the first goes, together with its child, while the second and the remaining
    // elements keep their order.
    Quenta::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromString(
        Wide("<tabula name='Other' description='d' orm='X' mvc='Y' uuid='u'>"
             "<orm-attributes><attribute name='a'/></orm-attributes>"
             "<module name='Main'/><orm-attributes/><visual-data/></tabula>")));
    EXPECT_TRUE(m_service.StripProjectRootElement(document));
    // The attributes are gone from the root whatever their name, the uuid included.
    EXPECT_EQ("<tabula><module name=\"Main\"/><orm-attributes/><visual-data/></tabula>",
              Narrow(document.GetRootElement()->DumpToString(true)));
}

TEST_F(ProjectSerializerService, LoadingADocumentAppliesNoneOfTheRootsAttributes)
{
    // The project has a name but no description and no attributes, so anything taken over from the
    // document's root would show in the row.
    TSession pSession = ProjectSession();
    Quenta::CXmlManipulator document;
    // The root names an ORM other than the session's. The load still succeeds, since this path
    // doesn't compare frameworks, and the module below the root is taken over.
    const std::string text = "<tabula name='Other' description='Other text' orm='NoImport'>"
                             "<orm-attributes><attribute name='a' value='b'/></orm-attributes>"
                             "<module name='Main'><entity name='User'/></module></tabula>";
    ASSERT_TRUE(document.LoadFromString(Wide(text)));
    EXPECT_TRUE(m_service.LoadProjectFromDocument(pSession, document, false));
    // A description or an attribute reference taken from the document would replace one of the two
    // NULL columns, and the name would read "Other".
    EXPECT_EQ(std::vector<std::string>{"Shop|(NULL)|(NULL)"},
              Database().Rows("SELECT name, description, attribute_id FROM Project"));
    EXPECT_EQ(std::vector<std::string>{"Main.User"}, Entities());
    // The caller's document is copied, not stripped.
    EXPECT_EQ("Other", Narrow(document.GetRootElement()->GetAttribute(L"name")));
    EXPECT_TRUE(document.GetRootElement()->HasChildElement(L"orm-attributes"));
}

// Three states are set apart here: the row, the object, and the change waiting in the manager. The
// reset has to bring all of them to 0, or a later flush would undo it.
TEST_F(ProjectSerializerService, ResettingTheModifiedFlagWritesTheRowAndLeavesNothingToFlush)
{
    TSession pSession = ProjectSession();
    TProject project = pSession->GetProject();
    project->SetTmpModifiedFlag(1);
    Manager().Attach(project.Get());
    Manager().Flush();
    ASSERT_EQ("1", StoredFlag(project));
    // A pending change of the flag, as editing leaves it.
    project->SetTmpModifiedFlag(2);
    // Attached but not flushed: the row still holds 1 while the object holds 2. If the reset wrote
    // the row and left this change pending, the next flush would put the 2 over the 0.
    Manager().Attach(project.Get());

    // Taken after the attach, so the difference counts what the reset writes and nothing of the
    // setup.
    const long long before = Changes();
    m_service.ResetProjectModifiedFlag(pSession);
    // Exactly one row is written, so the reset neither flushes the pending 2 first nor touches
    // other rows.
    EXPECT_EQ(before + 1, Changes());
    EXPECT_EQ("0", StoredFlag(project));
    EXPECT_EQ(0, project->GetTmpModifiedFlag());
    EXPECT_EQ(0, pSession->GetProject()->GetTmpModifiedFlag());

    // Taken again because the reset has moved the counter by one. The flush below must then leave
    // it where it is.
    const long long afterReset = Changes();
    Manager().Flush();
    EXPECT_EQ(afterReset, Changes()) << "the flush wrote to the database";
    EXPECT_EQ("0", StoredFlag(project));
}

// The root names neither ORM nor MVC, so the configuration falls back to "Without ORM" and
// "Without MVC" instead of failing.
TEST_F(ProjectSerializerService, OpensAFileWithoutFrameworkNamesWithTheBuiltInFrameworks)
{
    const std::string file =
        File("plain.tabula2", "<tabula name='Plain'><module name='Main'/></tabula>");
    TSession pSession = m_service.OpenProjectSession(
        Manager(), Locator(), Quenta::CFilePath(Wide(file)), &Loader(), true);
    OrmModel::TSingle<OrmModel::CProjectCfg> cfg = pSession->GetProjectCfg();
    EXPECT_EQ("Without ORM", Narrow(cfg->GetOrm(false)->GetName()));
    EXPECT_EQ("Without MVC", Narrow(cfg->GetMvc(false)->GetName()));
    TProject project = pSession->GetProject();
    ASSERT_FALSE(project.IsEmpty());
    EXPECT_EQ("Plain", Narrow(project->GetName()));
    // Creating and filling the project must not leave it looking edited, neither in the object nor
    // in its row.
    EXPECT_EQ(0, project->GetTmpModifiedFlag());
    EXPECT_EQ("0", StoredFlag(project));
    EXPECT_TRUE(NothingPending());
}

// Opening picks the configuration by the names in the file, and the scripts of that configuration
// come with it.
TEST_F(ProjectSerializerService, OpensWithTheNamedFrameworksAndTheirScripts)
{
    const std::string file = File("shop.tabula2", kShop);
    TSession pSession = m_service.OpenProjectSession(
        Manager(), Locator(), Quenta::CFilePath(Wide(file)), &Loader(), true);
    EXPECT_EQ("Scripted", Narrow(pSession->GetProjectCfg()->GetOrm(false)->GetName()));
    // The function name belongs to the "Scripted" configuration, so it shows that the script
    // session was set up for the framework found in the file.
    EXPECT_EQ("ImportFiles",
              Narrow(pSession->GetScriptSession()->GetScriptFunction(Logic::ScriptTypeImport)));
    EXPECT_EQ(std::vector<std::string>{"Main.User"}, Entities());

    // With a given configuration the modified state stays as the load left it.
    TSession pGiven = m_service.OpenProjectSessionWithConfiguration(
        Locator(), Configuration(L"NoImport"), Quenta::CFilePath(Wide(file)), &Loader(), false);
    // The same file names "Scripted", yet the configuration handed in wins.
    EXPECT_EQ("NoImport", Narrow(pGiven->GetProjectCfg()->GetOrm(false)->GetName()));
    // Opening the same file twice gives two separate projects with their own ids. The second open
    // doesn't reuse the first project.
    EXPECT_EQ(2u, Database().Rows("SELECT id FROM Project").size());
    EXPECT_NE(pSession->GetProject()->GetId(), pGiven->GetProject()->GetId());
}

TEST_F(ProjectSerializerService, SavedProjectsOpenAgainWithTheirModel)
{
    TSession pSession = EmptySession();
    m_service.LoadProjectFromFile(pSession, Quenta::CFilePath(Wide(File("in.tabula2", kShop))),
                                  false);
    TProject project = pSession->GetProject();
    // The flag is written as 1 first, so that keeping it and clearing it can be told apart in the
    // two saves that follow.
    project->SetTmpModifiedFlag(1);
    Manager().Attach(project.Get());
    Manager().Flush();

    // Not marked saved: the flag stays.
    const Quenta::CFilePath copy = Path("copy.tabula2");
    // Both of the last two arguments differ between this save and the next. With false for both,
    // the stored flag is still 1 afterwards and the file has no visual-data.
    EXPECT_TRUE(m_service.SaveProject(pSession, copy, false, true, false, false));
    EXPECT_EQ("1", StoredFlag(project));
    Quenta::CXmlManipulator written;
    ASSERT_TRUE(written.LoadFromFile(copy.c_str()));
    EXPECT_FALSE(written.GetRootElement()->HasChildElement(L"visual-data"));

    const Quenta::CFilePath saved = Path("saved.tabula2");
    EXPECT_TRUE(m_service.SaveProject(pSession, saved, false, true, true, true));
    EXPECT_EQ("0", StoredFlag(project));
    // The object must follow the row, or the next flush of the project could bring the old flag
    // back.
    EXPECT_EQ(0, project->GetTmpModifiedFlag());

    // The first project stays in the database, so the reopened one must get an id of its own.
    TSession pOpened = m_service.OpenProjectSession(Manager(), Locator(), saved, &Loader(), true);
    EXPECT_NE(project->GetId(), pOpened->GetProject()->GetId());
    EXPECT_EQ("Scripted", Narrow(pOpened->GetProjectCfg()->GetOrm(false)->GetName()));
    EXPECT_EQ("Shop", Narrow(pOpened->GetProject()->GetName()));
    EXPECT_EQ(Narrow(saved.GetPath()), Narrow(pOpened->GetProjectFileName()));
    // Two projects with two fields each give four rows. The names repeat because the query doesn't
    // filter by project: a field lost on the way out or in would leave three.
    EXPECT_EQ((std::vector<std::string>{"Main.User|email", "Main.User|email", "Main.User|id",
                                        "Main.User|id"}),
              Database().Rows("SELECT m.name || '.' || e.name, f.name FROM Field f JOIN Entity e "
                              "ON f.entity_id = e.id JOIN Module m ON e.module_id = m.id ORDER BY "
                              "1, 2"));
    // Filtering by the owner project looks at the reopened copy alone. One row, "id", shows that
    // the primary key mark survived the save and wasn't spread to "email".
    EXPECT_EQ((std::vector<std::string>{"id"}),
              Database().Rows("SELECT f.name FROM Field f JOIN Entity e ON f.entity_id = e.id "
                              "WHERE e.ownerProject_id = " +
                              std::to_string(pOpened->GetProject()->GetId()) +
                              " AND f.primaryKey = 1"));
}

TEST_F(ProjectSerializerService, SavesToItsOwnFileAndIntoADocument)
{
    TSession pSession = EmptySession();
    const std::string file = File("own.tabula2", kShop);
    m_service.LoadProjectFromFile(pSession, Quenta::CFilePath(Wide(file)), false);
    // Text that is no XML replaces the loaded file. The document can be read below just because
    // the save rewrote this very path, which it takes from the session.
    ConfigurationTest::WriteFile(file, "overwritten");
    EXPECT_TRUE(m_service.SaveProjectToItsFile(pSession));
    Quenta::CXmlManipulator written;
    ASSERT_TRUE(written.LoadFromFile(Wide(file).c_str()));
    EXPECT_EQ("Shop", Narrow(written.GetRootElement()->GetAttribute(L"name")));

    TProject project = pSession->GetProject();
    // Raises the stored flag to 1, so that the 0 read at the end is the work of the save into a
    // document.
    project->SetTmpModifiedFlag(1);
    Manager().Attach(project.Get());
    Manager().Flush();
    Quenta::CXmlManipulator document;
    EXPECT_TRUE(m_service.SaveProjectToDocument(pSession, document, 1));
    ASSERT_TRUE(document.GetRootElement());
    EXPECT_EQ("tabula", Narrow(document.GetRootElement()->GetName()));
    EXPECT_TRUE(document.GetRootElement()->HasChildElement(L"module"));
    EXPECT_FALSE(document.GetRootElement()->HasChildElement(L"visual-data"));
    EXPECT_EQ("0", StoredFlag(project));
}

// A session of "Scripted" without MVC whose project has the module "Main".
class ProjectAttach : public ProjectSerializerService
{
protected:
    // The file names no frameworks, so the project has those of the session. The service and the
    // folder belong to the base class and exist before m_pSession, which the body needs for its
    // load.
    ProjectAttach() : m_pSession(EmptySession())
    {
        m_service.LoadProjectFromFile(
            m_pSession,
            Quenta::CFilePath(
                Wide(File("shop.tabula2", "<tabula name='Shop'><module name='Main'/></tabula>"))),
            false);
    }

    // The root argument is pasted straight after the tag name and so must be empty or begin with a
    // space: " orm='Scripted'" gives "<tabula orm='Scripted'>".
    Quenta::CFilePath Module(const std::string& name, const std::string& root,
                             const std::string& module)
    {
        return Quenta::CFilePath(
            Wide(File(name, "<tabula" + root + "><module name='" + module + "'/></tabula>")));
    }
    // Takes the list by value so that callers can pass a braced list, while the service gets a
    // named variable. A list that is accepted comes back as "(nothing raised)".
    std::vector<std::string> Attach(std::list<Quenta::CFilePath> files)
    {
        return RaisedItems([&] { m_service.AttachExternalModuleFiles(m_pSession, files); });
    }

    // The tail shared by the framework messages. The leading newline is part of the text, and the
    // names must match the session made in the constructor.
    const std::string kProjectSettings =
        "\nProject settings: ORM is [Scripted] and MVC is [Without MVC]";
    TSession m_pSession;
};

TEST_F(ProjectAttach, ModulesOfTheSameFrameworksOrOfNoneAreMerged)
{
    // The first module names the project's own frameworks, the second below names none. Both count
    // as a match.
    CProjectSerializerService::TFileList files{
        Module("same.module.xml", " orm='Scripted' mvc='Without MVC'", "Shared")};
    EXPECT_TRUE(m_service.AttachExternalModuleFiles(m_pSession, files));
    EXPECT_TRUE(m_service.AttachExternalModuleFile(
        m_pSession, Module("plain.module.xml", "", "Plain").GetPath()));
    EXPECT_EQ((std::vector<std::string>{"Main", "Plain", "Shared"}), Modules());
    EXPECT_EQ(std::vector<std::string>{"Shop"}, Database().Rows("SELECT name FROM Project"));
    // The module remembers the file it came from, while the project keeps its own name.
    EXPECT_EQ((std::vector<std::string>{m_folder + "/same.module.xml"}),
              Database().Rows("SELECT externalStoragePath FROM Module WHERE name = 'Shared'"));
    EXPECT_TRUE(NothingPending());
}

// A mismatch in either framework is enough to refuse the files, and the message names both sides.
TEST_F(ProjectAttach, ModulesOfOtherFrameworksFailOnMvcOrmAndChangeNothing)
{
    const std::string kHead = "mvc-orm: You're trying to attach a module with different ORM/MVC "
                              "framework than your project is using.\nModule settings: ";
    EXPECT_EQ(std::vector<std::string>{kHead + "ORM is [NoImport] and MVC is [Without MVC]" +
                                       kProjectSettings},
              Attach({Module("orm.module.xml", " orm='NoImport' mvc='Without MVC'", "A")}));
    EXPECT_EQ(
        std::vector<std::string>{kHead + "ORM is [Scripted] and MVC is [Zend]" + kProjectSettings},
        Attach({Module("mvc.module.xml", " orm='Scripted' mvc='Zend'", "B")}));
    // Two files of different ORMs: their names joined differ from the project's.
    EXPECT_EQ(std::vector<std::string>{kHead +
                                       "ORM is [NoImport, Scripted] and MVC is [Without MVC]" +
                                       kProjectSettings},
              Attach({Module("one.module.xml", " orm='Scripted' mvc='Without MVC'", "C"),
                      Module("two.module.xml", " orm='NoImport' mvc='Without MVC'", "D")}));
    // A project file of other frameworks fails on the frameworks first.
    EXPECT_EQ(
        std::vector<std::string>{kHead + "ORM is [NoImport] and MVC is [Without MVC]" +
                                 kProjectSettings},
        Attach({Module("other.tabula2", " name='Other' orm='NoImport' mvc='Without MVC'", "E")}));
    // Checked once after the refused calls: "C" came from a file whose frameworks match, yet it
    // isn't there either, so a list is taken as a whole or not at all.
    EXPECT_EQ(std::vector<std::string>{"Main"}, Modules());
    EXPECT_TRUE(NothingPending());
}

// The frameworks equal the project's here, so the first check passes and the refusal for being a
// whole project becomes visible.
TEST_F(ProjectAttach, AProjectFileFailsOnPathAfterTheFrameworkCheck)
{
    EXPECT_EQ(
        std::vector<std::string>{
            "path: You're trying to attach complete Tabula project. This isn't allowed "
            "operation.\nIf you want to share part of your model among multiple projects, "
            "you need to split \nyour project to several modules first. Use Module "
            "settings->Files&Export->Store in External File.\n"},
        Attach({Module("whole.tabula2", " name='Whole' orm='Scripted' mvc='Without MVC'", "W")}));
    EXPECT_EQ(std::vector<std::string>{"Main"}, Modules());
}

TEST_F(ProjectAttach, AnEmptyListAnswersTrueAndChangesNothing)
{
    CProjectSerializerService::TFileList none;
    EXPECT_TRUE(m_service.AttachExternalModuleFiles(m_pSession, none));
    EXPECT_EQ(std::vector<std::string>{"Main"}, Modules());
    // The project's file name must also survive a call that has nothing to attach.
    EXPECT_EQ(Narrow(TString(Wide(m_folder + "/shop.tabula2"))),
              Narrow(m_pSession->GetProjectFileName()));
    EXPECT_TRUE(NothingPending());
}

TEST_F(ProjectSerializerService, TestsWhetherTheProjectCanBeExported)
{
    TString message(L"untouched");
    // Each start value is the opposite of the expected result, so an output that the service
    // doesn't set would be noticed.
    bool bConfigurable = true;
    EXPECT_FALSE(
        m_service.TestIfProjectCanBeExported(ProjectSession(L"Scripted"), message, bConfigurable));
    EXPECT_EQ("ORM framework [Scripted] does not support schema export.", Narrow(message));
    EXPECT_FALSE(bConfigurable);

    // This framework does have an export function, so the answer now depends on the modules.
    TSession pSession = ProjectSession(L"Generated");
    TProject project = pSession->GetProject();
    OrmModel::TSingle<OrmModel::CModule> module;
    module.CreateIfEmpty()->SetName(TString(L"Main"));
    module->SetProject(project);
    module->SetOwnerProject(project);
    // An export path alone doesn't make the module exportable. The missing format leads to the
    // message, with bConfigurable true because the user can supply it.
    module->SetImportExportPath(TString(L"/out"));
    Manager().Attach(module.Get());
    Manager().Flush();
    message = TString(L"untouched");
    bConfigurable = false;
    EXPECT_FALSE(m_service.TestIfProjectCanBeExported(pSession, message, bConfigurable));
    EXPECT_EQ("Your project doesn't contain any module configured to export.\n\nYou need to "
              "configure it in export dialog or inside module editor.",
              Narrow(message));
    EXPECT_TRUE(bConfigurable);

    OrmModel::TSingle<OrmModel::CImportExportFormat> format;
    format.CreateIfEmpty()->SetName(TString(L"yml"));
    format->SetCaption(TString(L"YAML"));
    format->SetProjectCfg(pSession->GetProjectCfg());
    Manager().Attach(format.Get());
    // With path and format both set the module counts as configured. The message then stays as the
    // caller left it, and bConfigurable turns false although the answer is true.
    module->SetImportExportFormat(format);
    Manager().Attach(module.Get());
    Manager().Flush();
    message = TString(L"untouched");
    bConfigurable = false;
    EXPECT_TRUE(m_service.TestIfProjectCanBeExported(pSession, message, bConfigurable));
    EXPECT_EQ("untouched", Narrow(message));
    EXPECT_FALSE(bConfigurable);
}

TEST_F(ProjectSerializerService, PreparesTheExportResultsColumns)
{
    Quenta::Services::CContainerDatapack datapack(false);
    // A column and a row from earlier use. Preparing must drop both, or old results would mix with
    // the export's columns.
    datapack.DefineColumn(TString(L"old"), Quenta::Services::enmColumnDataTypeNumber,
                          Quenta::Services::enmColumnTypeNormal, true, true);
    datapack.AddRow()->SetValue(TString(L"old"), TString(L"1"));
    m_service.PrepareExportResultsDatapack(datapack);
    EXPECT_EQ((std::vector<std::string>{"filename:2:2", "relativeFilename:2:1", "status:2:2",
                                        "statusCaption:2:1", "sortorder:2:2"}),
              Columns(datapack));
    EXPECT_EQ(0u, datapack.GetRowsCount());
    std::vector<std::string> presentation;
    for (unsigned long i = 0; i < datapack.GetHeader().GetColumnsCount(false); ++i) {
        const Quenta::Services::stDatapackColumnDefinition& column =
            datapack.GetHeader().GetColumnDefinition(i);
        // Caption, note, number and flag are compared for the visible columns alone. The others
        // carry data for the program and are checked by name and type above.
        if (column.ColumnType == Quenta::Services::enmColumnTypeVisible)
            presentation.push_back(Narrow(column.Caption) + "|" + Narrow(column.Note) + "|" +
                                   std::to_string(column.Number) + "|" +
                                   std::to_string(column.Flag));
    }
    EXPECT_EQ((std::vector<std::string>{
                  "File Name|Relative path to the exported definition schema file.|500|0",
                  "Status|Changes made in the file.|100|1"}),
              presentation);
}

} // namespace
