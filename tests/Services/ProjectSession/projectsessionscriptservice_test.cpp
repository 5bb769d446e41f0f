/*
 * Drives the service that loads a framework's scripts and calls their scan, module information,
 * import and export functions. Script sessions run real fixture scripts, and the tests read back
 * globals such as loadedFiles, lastImport and lastExport to see what ran. The import tests plug a
 * recording serializer into the session, so a script's load request can be followed without a real
 * file, while the export and generated import tests keep the real one. The order in an import
 * matters: the script runs, the session's file name is restored, and the model is written only if
 * no step failed.
 */
#include "Services/projectscriptfixture.h"

#include <support/mainlogrecorder.h>

#include <Services/ProjectSession/projectsessionscriptservice.h>
#include <Services/ProjectSession/projectsessionservice.h>

#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>

#include <Logic/tblaProjectSession/tblaprojectprototype.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/utils/validatorresult.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace ServicesTest;
using Services::CProjectSessionScriptService;

namespace
{

// CreateScriptSession() hands out a plain pointer that the test has to delete, so it is wrapped at
// once.
typedef std::unique_ptr<Logic::CTblaProjectScriptSession> TScriptSession;

// Offers two ways to get scripts loaded: ScriptSession() for frameworks that load cleanly, and
// LoadFailure() for those that don't.
class ProjectSessionScriptService : public testing::Test, protected CScriptFixture
{
protected:
    TScriptSession ScriptSession(const wchar_t* orm)
    {
        return TScriptSession(
            m_service.CreateScriptSession(Manager(), Locator(), &Loader(), Configuration(orm)));
    }

    // The failure of loading the framework's scripts into a fresh script session, which is
    // kept for a look at what was evaluated.
    stFailure LoadFailure(const wchar_t* orm, XmlSerialization::IConfigurationLocator* pLocator = nullptr)
    {
        // Fetched outside the guarded call, so a problem with the configuration itself isn't taken
        // for the script failure under test.
        OrmModel::TSingle<OrmModel::CProjectCfg> cfg = Configuration(orm);
        // Replaces the session of an earlier call, so the globals seen afterwards belong to the
        // latest load. The session is kept in a member because it must outlive the failure.
        m_pLoaded.reset(new Logic::CTblaProjectScriptSession(&Loader()));
        return FailureOf([&] {
            m_service.LoadTabulaScripts(Manager(), pLocator ? *pLocator : Locator(),
                                        m_pLoaded.get(), cfg);
        });
    }

    // The value comes back as text. Tests ask for "typeof name" where a global may be missing,
    // since that yields "undefined" while the bare name would raise a ReferenceError in the
    // engine.
    std::string Global(Logic::CTblaProjectScriptSession& session, const char* expression)
    {
        return session.GetScriptEngine()->evaluate(QString::fromUtf8(expression)).toString().toStdString();
    }

    // Keeps the order of the list, because the order of the scanner's answer is part of what is
    // tested.
    std::vector<std::string> Paths(const CProjectSessionScriptService::TFileList& files)
    {
        std::vector<std::string> paths;
        for (const Quenta::CFilePath& file : files)
            paths.push_back(Narrow(file.GetPath()));
        return paths;
    }

    CProjectSessionScriptService m_service;
    TScriptSession m_pLoaded;
};

TEST_F(ProjectSessionScriptService, LoadsTheScriptFilesAndTheFunctionNames)
{
    TScriptSession session = ScriptSession(L"Scripted");
    // The scripts add their own names to this global, so it tells both which files ran and in
    // which order.
    EXPECT_EQ("common.js,import.js", Global(*session, "loadedFiles.join(',')"));
    EXPECT_EQ("ImportFiles", Narrow(session->GetScriptFunction(Logic::ScriptTypeImport)));
    EXPECT_EQ("ScanDirectory", Narrow(session->GetScriptFunction(Logic::ScriptTypeFileScanner)));
    EXPECT_EQ("ModuleInfo", Narrow(session->GetScriptFunction(Logic::ScriptTypeModuleInfo)));
    // A function that the configuration doesn't name is empty rather than an error. The failure
    // comes when somebody tries to run it.
    EXPECT_TRUE(session->GetScriptFunction(Logic::ScriptTypeExport).IsNullOrEmpty());
    // The archive loader reaches the scripts.
    EXPECT_EQ("object", Global(*session, "typeof GfsSupport"));

    // Without script files only the heading reaches the main log.
    TolviTest::CMainLogRecorder log;
    // Made after the recorder, so the lines of the first session aren't among those recorded.
    TScriptSession none = ScriptSession(L"NoScripts");
    EXPECT_EQ("undefined", Global(*none, "typeof loadedFiles"));
    std::vector<std::string> scriptLines;
    for (const std::string& line : log.lines) {
        // Both comparisons with 0 test for a prefix. Other lines may appear in the log without
        // disturbing the test, but an entry for a single file would be caught.
        if (line.find("Loading TBLA2 script files:") == 0 || line.find("-  ") == 0)
            scriptLines.push_back(line);
    }
    EXPECT_EQ(std::vector<std::string>{"Loading TBLA2 script files:\n"}, scriptLines);
}

TEST_F(ProjectSessionScriptService, ReportsSyntaxErrorsWithLineColumnAndFile)
{
    // The message is matched in pieces, which leaves the column and the engine's own wording open.
    // The file name is compared exactly, because it travels apart from the message.
    const stFailure syntax = LoadFailure(L"SyntaxError");
    EXPECT_NE(std::string::npos,
              syntax.message.find("Invalid script file syntax. Error [SyntaxError] at line 3, column"))
        << syntax.message;
    EXPECT_NE(std::string::npos, syntax.message.find("\nFile: [gfs://scripts/syntaxerror.js]\nError message:\n"))
        << syntax.message;
    EXPECT_EQ("gfs://scripts/syntaxerror.js", syntax.fileName);
    // The files before stay evaluated; none after the failing one is read.
    EXPECT_EQ("common.js", Global(*m_pLoaded, "loadedFiles.join(',')"));
    // A name that the scripts would define if loading had gone on after the failing file.
    EXPECT_EQ("undefined", Global(*m_pLoaded, "typeof markerLoaded"));
    EXPECT_EQ("undefined", Global(*m_pLoaded, "typeof before"));

    // Qt Script's syntax check tells a program that merely ends too early from one that is wrong,
    // and the message keeps that difference.
    const stFailure incomplete = LoadFailure(L"Incomplete");
    EXPECT_NE(std::string::npos,
              incomplete.message.find("Error [ProgramIncomplete] at line "))
        << incomplete.message;
    EXPECT_EQ("gfs://scripts/incomplete.js", incomplete.fileName);
}

TEST_F(ProjectSessionScriptService, TopLevelThrowsFailTheFile)
{
    // The file parses but throws while it runs, so this takes the evaluation path and not the
    // syntax check. A thrown Error shows as "Error: " and its message.
    const stFailure error = LoadFailure(L"TopLevelThrow");
    EXPECT_EQ("Evaluate script file [gfs://scripts/toplevelthrow.js] failed with error "
              "[Error: top level failure]",
              error.message);
    EXPECT_EQ("undefined", Global(*m_pLoaded, "typeof markerLoaded"));
    EXPECT_FALSE(m_pLoaded->GetScriptEngine()->hasUncaughtException());

    // A thrown plain string has no "Error: " in front, and the text itself stands between the
    // brackets.
    EXPECT_EQ("Evaluate script file [gfs://scripts/toplevelthrowtext.js] failed with error "
              "[top level text]",
              LoadFailure(L"TopLevelThrowText").message);
    // The exception has been turned into a failure and must not stay in the engine, where a later
    // caller would take it for its own.
    EXPECT_FALSE(m_pLoaded->GetScriptEngine()->hasUncaughtException());
}

TEST_F(ProjectSessionScriptService, AMissingScriptFileStopsTheLoading)
{
    // The short header and the detailed message are separate parts of the failure. The message
    // gives the name as the configuration spells it.
    const stFailure failure = LoadFailure(L"MissingFile");
    EXPECT_EQ("Missing script file", failure.header);
    EXPECT_EQ("Can't find file [gfs://scripts/missing.js] reffered from TBLA configuration",
              failure.message);
    // Checked apart from the configuration: "NoScripts" has nothing to load, yet a null session is
    // still refused.
    EXPECT_EQ("Invalid TblaProjectScriptSession. pSession IS NULL",
              FailureOf([&] {
                  m_service.LoadTabulaScripts(Manager(), Locator(), nullptr,
                                              Configuration(L"NoScripts"));
              }).message);
}

// Finds the scripts beside the fixture on disk instead of in the archive.
class CDiskScriptLocator : public XmlSerialization::CGfsConfigurationLocator
{
public:
    using CGfsConfigurationLocator::CGfsConfigurationLocator;
    XmlSerialization::TLocatedFile LocateFile(const TString& name) override
    {
        const std::string entry = Narrow(name).substr(std::string("gfs://").size());
        return CBaseConfigurationLocator::LocateFile(Wide(ScriptFixtureDir() + "/" + entry));
    }
};

TEST_F(ProjectSessionScriptService, RefusesScriptsFromOutsideTheArchive)
{
    CDiskScriptLocator disk(Loader());
    // Makes sure that the file is found, so the refusal below is about where it comes from and not
    // about a missing file.
    ASSERT_TRUE(disk.LocateFile(TString(L"gfs://scripts/common.js")));
    EXPECT_EQ("Script file [gfs://scripts/common.js] isn't part of the application data",
              LoadFailure(L"Scripted", &disk).message);
    // Named like an archive entry, yet no entry of the archive.
    CDocumentLocator memory(TDocuments{{"gfs://scripts/common.js", ReadFixture("scripts/common.js")}});
    EXPECT_EQ("Script file [gfs://scripts/common.js] isn't part of the application data",
              LoadFailure(L"Scripted", &memory).message);
    // The session of the last load is empty: the refusal comes before any line of the script runs.
    EXPECT_EQ("undefined", Global(*m_pLoaded, "typeof loadedFiles"));
}

TEST_F(ProjectSessionScriptService, AnyThrownValueFailsTheFunction)
{
    TScriptSession session = ScriptSession(L"Scripted");
    // Pairs a function name with the complete message expected from calling it.
    struct stCase {
        const wchar_t* function;
        const char* message;
    };
    // The first three functions throw a string, an object and an Error. The last three names can't
    // be called: one is unknown, one is a value that is no function, and one is empty, and they
    // share one message.
    for (const stCase& c : std::vector<stCase>{
             {L"ThrowText",
              "Evaluate script function [ThrowText] failed with error [plain text failure]"},
             {L"ThrowObject",
              "Evaluate script function [ThrowObject] failed with error [thrown object failure]"},
             {L"ThrowError",
              "Evaluate script function [ThrowError] failed with error [Error: error object failure]"},
             {L"Nope", "Can't find function [Nope] in any loaded script"},
             {L"NotAFunction", "Can't find function [NotAFunction] in any loaded script"},
             {L"", "Can't find function [] in any loaded script"},
         }) {
        EXPECT_EQ(c.message,
                  FailureOf([&] { m_service.ExecuteScriptFunction(session.get(), TString(c.function)); })
                      .message);
        // Tested after each failure, since all calls go through the same engine and a leftover
        // exception would spoil the next one.
        EXPECT_FALSE(session->GetScriptEngine()->hasUncaughtException()) << c.message;
    }
    // The engine stays usable.
    QList<QScriptValue> arguments{QScriptValue(QStringLiteral("/a")), QScriptValue(QStringLiteral("/b"))};
    // Arguments arrive in order: the function builds its answer from the first, "/a".
    EXPECT_EQ("/a/schema.yml",
              m_service.ExecuteScriptFunction(session.get(), TString(L"ScanOne"), arguments)
                  .toString()
                  .toStdString());
    // The overload that takes a script type has to check the session before it can look up the
    // function's name.
    EXPECT_EQ("Invalid TblaProjectScriptSession. pSession IS NULL",
              FailureOf([&] { m_service.ExecuteScriptFunction(nullptr, Logic::ScriptTypeImport); })
                  .message);
}

// A thrown string holds no position of its own, so the service attaches the line to the exception.
// The expected number follows the layout of the fixture script: adding or removing lines above the
// throw there changes it.
TEST_F(ProjectSessionScriptService, ThrownValuesCarryTheirLine)
{
    TScriptSession session = ScriptSession(L"Scripted");
    try {
        m_service.ExecuteScriptFunction(session.get(), TString(L"ThrowText"));
        FAIL() << "no failure";
    } catch (const Quenta::exception& e) {
        const TString* pLocation = boost::get_error_info<Quenta::errinfo_location>(e);
        // The location is optional in the exception and the lookup gives null without it, so this
        // stops the test before the pointer is used.
        ASSERT_NE(nullptr, pLocation);
        EXPECT_EQ("line 21", Narrow(*pLocation));
    }
}

TEST_F(ProjectSessionScriptService, TurnsTheScannerAnswerIntoPaths)
{
    TScriptSession session = ScriptSession(L"Scripted");
    // Starts with an entry that no scan returns, to show that the list is replaced and not
    // extended.
    CProjectSessionScriptService::TFileList files{Quenta::CFilePath(L"/stale")};
    {
        CProgressRecorder progress;
        EXPECT_TRUE(m_service.ScanForOrmSchemaFiles(session.get(), Quenta::CFilePath(L"/src/app"), files));
        // Progress is reported in this order, with the scanned folder as a line of its own and the
        // count taken from the final list.
        EXPECT_EQ((std::vector<std::string>{"Scanning project directory", "/src/app",
                                            "Project directory scan completed.",
                                            "Found [3] schema files to import."}),
                  progress.lines);
    }
    EXPECT_EQ((std::vector<std::string>{"/src/app/schema/a.yml", "/src/app/schema/b.yml",
                                        "/src/app/c.yml"}),
              Paths(files));

    // The same session is pointed at another scanner function. This one answers with a single
    // string instead of an array, which becomes a list of one path.
    session->SetScriptFunction(Logic::ScriptTypeFileScanner, TString(L"ScanOne"));
    m_service.ScanForOrmSchemaFiles(session.get(), Quenta::CFilePath(L"/src/app"), files);
    EXPECT_EQ(std::vector<std::string>{"/src/app/schema.yml"}, Paths(files));

    // Functions that give no usable answer. The list still holds a path from the scan before, so
    // finding it empty shows that it is cleared, and zero files are reported instead of a failure.
    for (const wchar_t* nothing : {L"ScanNothing", L"ScanNull"}) {
        session->SetScriptFunction(Logic::ScriptTypeFileScanner, TString(nothing));
        CProgressRecorder progress;
        m_service.ScanForOrmSchemaFiles(session.get(), Quenta::CFilePath(L"/src/app"), files);
        EXPECT_TRUE(files.empty()) << Narrow(TString(nothing));
        EXPECT_EQ("Found [0] schema files to import.", progress.lines.back());
    }
}

TEST_F(ProjectSessionScriptService, ReadsTheModuleInformation)
{
    TScriptSession session = ScriptSession(L"Scripted");
    // The entry put in beforehand must survive, because the script's properties are added to the
    // map.
    CProjectSessionScriptService::TStringMap info{{TString(L"kept"), TString(L"yes")}};
    EXPECT_TRUE(m_service.GetModuleInfo(session.get(), Quenta::CFilePath(L"/p/m.module.xml"),
                                        Quenta::CFilePath(L"/p/storage"), info));
    std::vector<std::string> entries;
    for (const auto& entry : info)
        entries.push_back(Narrow(entry.first) + "=" + Narrow(entry.second));
    // The properties count, module and storage come from the script's answer, with the number
    // turned into the text "2". They stand in the map's key order, with the earlier entry among
    // them.
    EXPECT_EQ((std::vector<std::string>{"count=2", "kept=yes", "module=/p/m.module.xml",
                                        "storage=/p/storage"}),
              entries);

    // This function's answer is no object, so there are no properties to read. The call still
    // succeeds and adds nothing.
    session->SetScriptFunction(Logic::ScriptTypeModuleInfo, TString(L"NoObject"));
    CProjectSessionScriptService::TStringMap untouched;
    EXPECT_TRUE(m_service.GetModuleInfo(session.get(), Quenta::CFilePath(L"/a"),
                                        Quenta::CFilePath(L"/b"), untouched));
    EXPECT_TRUE(untouched.empty());
}

// A new project of the framework, committed, in a session whose loads are recorded.
class ProjectImport : public ProjectSessionScriptService
{
protected:
    // The file name may be null, which stands for a project that was never saved. It is flushed
    // here so that the import starts with nothing pending and the old name already in the row.
    boost::shared_ptr<Logic::CTblaProjectSession> Session(const wchar_t* orm,
                                                          const wchar_t* fileName)
    {
        Services::stProjectCreatorParams params;
        params.strProjectName = TString(L"Shop");
        boost::shared_ptr<Logic::CTblaProjectSession> pSession =
            Services::CProjectSessionService().CreateNewProjectSessionWithoutTemplates(
                Locator(), Configuration(orm), &Loader(), &params);
        OrmModel::TSingle<OrmModel::CProject> project = pSession->GetProject();
        project->SetFullFileName(TString(fileName));
        Manager().Attach(project.Get());
        Manager().Flush();
        // From here on a load requested by a script goes to the recorder. The tests for real loads
        // leave this step out.
        pSession->GetScriptSession()->SetProjectSerializer(m_pSerializer);
        return pSession;
    }

    std::vector<std::string> StoredProject()
    {
        return Database().Rows("SELECT name, fullFileName FROM Project");
    }
    // In the order of creation, unlike a listing by name.
    std::vector<std::string> StoredModules()
    {
        return Database().Rows("SELECT name FROM Module ORDER BY id");
    }

    // Shared with the session, so the test can still read the recorded loads after the script has
    // run. They add up over the imports of one test until cleared.
    boost::shared_ptr<CRecordingSerializer> m_pSerializer{new CRecordingSerializer()};
    CProjectSessionScriptService::TFileList m_files{Quenta::CFilePath(L"/src/a.yml"),
                                                    Quenta::CFilePath(L"/src/b.yml")};
};

TEST_F(ProjectImport, RestoresTheFileNameAndCommitsWhatTheImportMade)
{
    // Runs once with a file name and once without. The cast gives both elements the same type,
    // without which the braced list couldn't be deduced.
    for (const wchar_t* fileName : {L"/work/Shop.tabula2", static_cast<const wchar_t*>(nullptr)}) {
        boost::shared_ptr<Logic::CTblaProjectSession> pSession = Session(L"Scripted", fileName);
        EXPECT_TRUE(m_service.ImportOrmSchemaFiles(pSession, m_files));
        // The script notes the number of files and their paths, so this shows that the list
        // arrived whole and in order.
        EXPECT_EQ("2:/src/a.yml,/src/b.yml", Global(*pSession->GetScriptSession(), "lastImport"));
        EXPECT_EQ(std::vector<std::string>{"/generated/import.tabula2"}, m_pSerializer->loads);
        EXPECT_TRUE(NothingPending());
        // Loading the generated document must not rename the project's file. For the null name the
        // expected row is "Shop|(NULL)", as the null text and the NULL column read alike.
        EXPECT_EQ(std::vector<std::string>{"Shop|" + Narrow(TString(fileName))}, StoredProject());
        // The session has to agree with the row, or a later save to the project's own file would
        // go to the generated path.
        EXPECT_EQ(Narrow(TString(fileName)), Narrow(pSession->GetProjectFileName()));
        EXPECT_EQ(std::vector<std::string>{"Loaded from /generated/import.tabula2"},
                  StoredModules());
        // Clears the tables between the rounds, modules before the project they belong to.
        // Otherwise the second round would find the rows of the first.
        Database().Rows("DELETE FROM Module");
        Database().Rows("DELETE FROM Project");
        m_pSerializer->loads.clear();
    }
}

// A script can catch the error of a failed load and return normally. The service remembers the
// failure all the same, so a half-done import isn't taken for a good one.
TEST_F(ProjectImport, ACaughtLoadFailureStillFailsTheImportAndCommitsNothing)
{
    boost::shared_ptr<Logic::CTblaProjectSession> pSession = Session(L"Scripted", L"/work/Shop.tabula2");
    pSession->GetScriptSession()->SetScriptFunction(Logic::ScriptTypeImport,
                                                    TString(L"ImportCatchingFailure"));
    EXPECT_EQ("Can't load project file [/generated/fail.tabula2]",
              FailureOf([&] { m_service.ImportOrmSchemaFiles(pSession, m_files); }).message);
    // The script saw the failure as an ordinary Error and went on to its end, so the failure
    // reported above can't come from the script throwing.
    EXPECT_EQ("caught Error: Can't load project file [/generated/fail.tabula2]",
              Global(*pSession->GetScriptSession(), "lastImport"));
    EXPECT_TRUE(NothingPending());
    // An extra flush would write anything the import had left waiting, so the empty module table
    // below shows that the changes were discarded and not just delayed.
    Manager().Flush();
    EXPECT_TRUE(StoredModules().empty());
    EXPECT_EQ(std::vector<std::string>{"Shop|/work/Shop.tabula2"}, StoredProject());
    // The file name is put back on failure as well.
    EXPECT_EQ("/work/Shop.tabula2", Narrow(pSession->GetProjectFileName()));
}

// Here the script itself gives up with a thrown string. The failure names the function, and the
// model stays as it was.
TEST_F(ProjectImport, AThrowingImportCommitsNothing)
{
    boost::shared_ptr<Logic::CTblaProjectSession> pSession = Session(L"Scripted", L"/work/Shop.tabula2");
    pSession->GetScriptSession()->SetScriptFunction(Logic::ScriptTypeImport,
                                                    TString(L"ImportThrowingText"));
    EXPECT_EQ("Evaluate script function [ImportThrowingText] failed with error [import gave up]",
              FailureOf([&] { m_service.ImportOrmSchemaFiles(pSession, m_files); }).message);
    EXPECT_TRUE(NothingPending());
    EXPECT_TRUE(StoredModules().empty());
}

TEST_F(ProjectImport, AnOrmWithoutImportFunctionFailsOnOrmBeforeAnyScriptRuns)
{
    boost::shared_ptr<Logic::CTblaProjectSession> pSession = Session(L"NoImport", nullptr);
    // Caught by hand because this refusal is a validator result, whose message belongs to a field,
    // here "orm", and the test needs that field.
    try {
        m_service.ImportOrmSchemaFiles(pSession, m_files);
        FAIL() << "no failure";
    } catch (const Quenta::Services::CValidatorResultHolder& result) {
        ASSERT_FALSE(result.IsEmpty());
        ASSERT_EQ(1u, result->GetMessages().size());
        EXPECT_EQ("orm", Narrow(result->GetMessages()[0].field));
        EXPECT_EQ("Orm framework [NoImport] doesn't support import function.",
                  Narrow(result->GetMessages()[0].message));
    }
    // No load was requested, which fits a check that comes ahead of the script.
    EXPECT_TRUE(m_pSerializer->loads.empty());
}

// The importer is looked up by name in the configuration and gets one path instead of a list. The
// result is stored, and the file name kept, just as for schema files.
TEST_F(ProjectImport, RunsTheExternalImporterOfTheConfiguration)
{
    boost::shared_ptr<Logic::CTblaProjectSession> pSession = Session(L"Scripted", L"/work/Shop.tabula2");
    EXPECT_TRUE(m_service.ImportProjectFromExternal(pSession, TString(L"Workbench"),
                                                    Quenta::CFilePath(L"/in/model.mwb")));
    EXPECT_EQ("workbench /in/model.mwb", Global(*pSession->GetScriptSession(), "lastImport"));
    EXPECT_TRUE(NothingPending());
    EXPECT_EQ(std::vector<std::string>{"Shop|/work/Shop.tabula2"}, StoredProject());
    EXPECT_EQ(std::vector<std::string>{"Loaded from /generated/workbench.tabula2"}, StoredModules());
}

TEST_F(ProjectImport, AnUnknownExternalImporterFailsAndCreatesNoEntry)
{
    boost::shared_ptr<Logic::CTblaProjectSession> pSession = Session(L"Scripted", nullptr);
    // The message speaks of a missing function value, as for an importer without one, and contains
    // the name that was asked for.
    EXPECT_EQ("Can't execute [Nope] importer, missing import function value.",
              FailureOf([&] {
                  m_service.ImportProjectFromExternal(pSession, TString(L"Nope"),
                                                      Quenta::CFilePath(L"/in/x"));
              }).message);
    EXPECT_TRUE(NothingPending());
    // Looking up the unknown name must not leave a new importer behind. Flushing first brings a
    // pending one into the table, where the query would find it beside "Workbench".
    Manager().Flush();
    EXPECT_EQ(std::vector<std::string>{"Workbench"},
              Database().Rows("SELECT name FROM ExternalImporter"));
    EXPECT_TRUE(m_pSerializer->loads.empty());
}

// Sessions made by the session service, with the real project serializer.
class ProjectExport : public ProjectSessionScriptService
{
protected:
    // Keeps the serializer that the session service has set up, so a script's load and save
    // requests act on real files.
    boost::shared_ptr<Logic::CTblaProjectSession> Session(const wchar_t* orm)
    {
        Services::stProjectCreatorParams params;
        params.strProjectName = TString(L"Shop");
        return Services::CProjectSessionService().CreateNewProjectSessionWithoutTemplates(
            Locator(), Configuration(orm), &Loader(), &params);
    }
    // Fixes the columns and their order for the expected rows. The call needs its namespace,
    // because this method's own name hides the free function.
    std::vector<std::string> Rows(Quenta::Services::CDatapack& datapack)
    {
        return ServicesTest::Rows(datapack, {L"filename", L"relativeFilename", L"status",
                                             L"statusCaption", L"sortorder"});
    }
    // Gives the background of the caption, a bar, then that of the file name. A cell without a
    // colour gives an empty half, so a row without any reads "|".
    std::vector<std::string> Colours(Quenta::Services::CDatapack& datapack)
    {
        std::vector<std::string> colours;
        for (unsigned long i = 0; i < datapack.GetRowsCount(); ++i) {
            boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.GetRow(i);
            colours.push_back(
                Narrow(row->GetColumnCustomData(TString(L"statusCaption"), TString(L"BackgroundColor"))) +
                "|" +
                Narrow(row->GetColumnCustomData(TString(L"relativeFilename"),
                                                TString(L"BackgroundColor"))));
        }
        return colours;
    }
};

// Looks at the export function alone: "Generated" passes here with no module set up, whereas the
// serializer service's test of the same name also asks for a configured module.
TEST_F(ProjectExport, TellsWhetherTheConfigurationHasAnExportFunction)
{
    TString message(L"untouched");
    bool bConfigurable = true;
    EXPECT_FALSE(m_service.TestIfProjectCanBeExported(Session(L"Scripted"), message, bConfigurable));
    EXPECT_EQ("ORM framework [Scripted] does not support schema export.", Narrow(message));
    EXPECT_FALSE(bConfigurable);

    message = TString(L"untouched");
    EXPECT_TRUE(m_service.TestIfProjectCanBeExported(Session(L"Generated"), message, bConfigurable));
    EXPECT_EQ("untouched", Narrow(message));
    EXPECT_FALSE(bConfigurable);
}

TEST_F(ProjectExport, TurnsTheExportReportIntoRows)
{
    boost::shared_ptr<Logic::CTblaProjectSession> pSession = Session(L"Generated");
    Quenta::Services::CContainerDatapack datapack(false);
    // The datapack has no columns yet, as the export defines them. In the rows, "/out/" is cut
    // from the relative name, and the sort key puts a letter for the status before the full path:
    // new "a_", updated "b_", missing-settings "c_", equal "d_". The status "New" isn't "new", so
    // it gets no caption and no letter.
    EXPECT_TRUE(m_service.ExportProject(pSession, Quenta::CFilePath(L"/out"), true, &datapack));
    EXPECT_EQ("/out:true", Global(*pSession->GetScriptSession(), "lastExport"));
    // In the engine's order of the properties; those that are no object are skipped.
    EXPECT_EQ((std::vector<std::string>{
                  "/out/schema/User.php|schema/User.php|new|New File|a_/out/schema/User.php",
                  "/out/schema/Blog.php|schema/Blog.php|updated|Updated|b_/out/schema/Blog.php",
                  "/out/Tag.php|Tag.php|missing-settings|Not exported|c_/out/Tag.php",
                  "/out/schema/Post.php|schema/Post.php|equal|No Changes|d_/out/schema/Post.php",
                  "/out/Odd.php|Odd.php|New||/out/Odd.php"}),
              Rows(datapack));
    // An unchanged file colours its caption but not its name, and the unknown status "New" colours
    // neither. The other three rows use one colour for both cells.
    EXPECT_EQ((std::vector<std::string>{"#FFFFEA|#FFFFEA", "#FFEDDD|#FFEDDD", "#FF820E|#FF820E",
                                        "#EAFFEA|", "|"}),
              Colours(datapack));
    // Each value is its own original.
    EXPECT_EQ("New File", Narrow(datapack.GetRow(0)->GetValue(TString(L"statusCaption"), true)));
    // Filling in the report doesn't count as an edit, so the datapack starts out unmodified for
    // whoever shows it.
    EXPECT_FALSE(datapack.IsModified());

    // Without a datapack the function still runs.
    EXPECT_TRUE(m_service.ExportProject(pSession, Quenta::CFilePath(L"/elsewhere"), false, nullptr));
    EXPECT_EQ("/elsewhere:false", Global(*pSession->GetScriptSession(), "lastExport"));
    // The free function takes the same arguments and reaches the same script function.
    EXPECT_TRUE(Services::ExportProject(pSession, Quenta::CFilePath(L"/free"), false, nullptr));
    EXPECT_EQ("/free:false", Global(*pSession->GetScriptSession(), "lastExport"));
}

TEST_F(ProjectExport, AResultWithoutObjectsAddsNoRowsAndNoExportFunctionFails)
{
    boost::shared_ptr<Logic::CTblaProjectSession> pSession = Session(L"Generated");
    // An export that reports nothing is still a success: the datapack just stays without rows.
    pSession->GetScriptSession()->SetScriptFunction(Logic::ScriptTypeExport, TString(L"ExportNothing"));
    Quenta::Services::CContainerDatapack datapack(false);
    EXPECT_TRUE(m_service.ExportProject(pSession, Quenta::CFilePath(L"/out"), true, &datapack));
    EXPECT_EQ(0u, datapack.GetRowsCount());

    boost::shared_ptr<Logic::CTblaProjectSession> pScripted = Session(L"Scripted");
    // The configuration names no export function: its name is the null text.
    EXPECT_EQ("Can't find function [(NULL)] in any loaded script",
              FailureOf([&] {
                  m_service.ExportProject(pScripted, Quenta::CFilePath(L"/out"), true, &datapack);
              }).message);
}

// The "Generated" framework's scripts run on the real project serializer.
class GeneratedImport : public ProjectExport
{
protected:
    // The folder is new for the fixture and apart from the script files, so the last test can
    // count what was written into it.
    GeneratedImport() : m_folder(ConfigurationTest::MakeFolder("generated")) {}

    std::string m_folder;
};

TEST_F(GeneratedImport, AnImportScriptLoadsTheDocumentItWroteAndTheModelIsCommitted)
{
    boost::shared_ptr<Logic::CTblaProjectSession> pSession = Session(L"Generated");
    OrmModel::TSingle<OrmModel::CProject> project = pSession->GetProject();
    // Stored before the import, so the test can tell that loading the generated document leaves it
    // alone.
    project->SetFullFileName(Wide(m_folder + "/Shop.tabula2"));
    Manager().Attach(project.Get());
    Manager().Flush();

    CProjectSessionScriptService::TFileList files;
    // Scans a real folder of the fixture, and its two schema files give the entities Post and User
    // below.
    m_service.ScanForOrmSchemaFiles(pSession->GetScriptSession(),
                                    Quenta::CFilePath(Wide(ScriptFixtureDir() + "/app")), files);
    ASSERT_EQ(2u, files.size());
    EXPECT_TRUE(m_service.ImportOrmSchemaFiles(pSession, files));
    EXPECT_TRUE(NothingPending());
    EXPECT_EQ(std::vector<std::string>{"Shop|" + m_folder + "/Shop.tabula2"},
              Database().Rows("SELECT name, fullFileName FROM Project"));
    // A row shows the field, its primary key mark and the dirty flag of its entity. The mark is
    // NULL rather than 0 for a plain field, and imported entities are flagged 1.
    EXPECT_EQ((std::vector<std::string>{"Main.Post.id|1|1", "Main.Post.title|(NULL)|1",
                                        "Main.User.email|(NULL)|1", "Main.User.id|1|1"}),
              Database().Rows("SELECT m.name || '.' || e.name || '.' || f.name, f.primaryKey, "
                              "e.tmpDirtyFlag FROM Field f JOIN Entity e ON f.entity_id = e.id "
                              "JOIN Module m ON e.module_id = m.id ORDER BY 1"));
    // The module is flagged like its entities, and the import of two files has made one module and
    // not two.
    EXPECT_EQ(std::vector<std::string>{"Main|1"},
              Database().Rows("SELECT name, tmpDirtyFlag FROM Module"));
}

TEST_F(GeneratedImport, AScriptSavesTheProjectToAFileOfItsChoice)
{
    boost::shared_ptr<Logic::CTblaProjectSession> pSession = Session(L"Generated");
    CProjectSessionScriptService::TFileList files;
    m_service.ScanForOrmSchemaFiles(pSession->GetScriptSession(),
                                    Quenta::CFilePath(Wide(ScriptFixtureDir() + "/app")), files);
    m_service.ImportOrmSchemaFiles(pSession, files);
    OrmModel::TSingle<OrmModel::CProject> project = pSession->GetProject();
    // Marks the project as modified in its row, so the 0 read at the end must come from the
    // script's save.
    project->SetTmpModifiedFlag(1);
    Manager().Attach(project.Get());
    Manager().Flush();

    QScriptEngine& engine = *pSession->GetScriptSession()->GetScriptEngine();
    // Lives on the stack and is declared ahead of the call, so it outlasts the script's use of it.
    TblaScript::CTblaProjectPrototype prototype(pSession);
    const std::string file = m_folder + "/copy.tabula2";
    // Qt ownership keeps the engine's garbage collector from deleting the prototype, which would
    // be fatal for an object on the stack.
    QList<QScriptValue> arguments{engine.newQObject(&prototype, QScriptEngine::QtOwnership),
                                  QScriptValue(QString::fromStdString(file))};
    m_service.ExecuteScriptFunction(pSession->GetScriptSession(), TString(L"SaveCopy"), arguments);

    Quenta::CXmlManipulator written;
    ASSERT_TRUE(written.LoadFromFile(Wide(file).c_str()));
    const boost::shared_ptr<Quenta::CXmlElement> root = written.GetRootElement();
    EXPECT_EQ("Shop", Narrow(root->GetAttribute(L"name")));
    // The framework name goes into the file, so opening the copy can find the same configuration.
    EXPECT_EQ("Generated", Narrow(root->GetAttribute(L"orm")));
    EXPECT_TRUE(root->HasChildElement(L"module"));
    EXPECT_FALSE(root->HasChildElement(L"visual-data"));
    // One file: the modules are inline.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(m_folder),
                               std::filesystem::directory_iterator()));
    // Marked saved.
    EXPECT_EQ(std::vector<std::string>{"0"}, Database().Rows("SELECT tmpModifiedFlag FROM Project"));
}

} // namespace
