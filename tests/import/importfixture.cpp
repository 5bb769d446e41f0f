/*
 * Drives a real ORM schema import inside a test process and turns what it did into plain strings,
 * lists and flags that a test can compare. CImportFixture sets up the archive, database and
 * framework configuration once; Run or Import then creates a session, carries out the import and
 * gathers its failure, files, documents and messages in an stImportRun. Two helpers feed that
 * result: CRecordingSerializer, which the script session uses to load projects, and
 * CProgressRecorder, which listens to the process-wide message center while a run lasts. Methods
 * that use the session, such as ModelDump and SaveAndOpenAgain, need a Run or Import before them.
 * The folder classes own temporary directories and delete them when they go out of scope.
 */
#include "importfixture.h"

#include <Services/ProjectSession/projectconfigurationservice.h>
#include <Services/ProjectSession/projectcreatorparams.h>
#include <Services/ProjectSession/projectsessionservice.h>

#include <Logic/diagramLogic/diagramimagesinitter.h>
#include <Logic/diagramLogic/diagramserializerload.h>
#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>
#include <Logic/xmlSerialization/projectLoader/projectloader.h>
#include <Logic/xmlSerialization/projectLoader/projectpreloader.h>
#include <Logic/xmlSerialization/projectSaver/projectsaver.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>

#include <Diagram/ERD/model.h>
#include <Diagram/Extension/managereditortbla.h>

#include <qnOrm/interfaces/iunitofwork.h>

#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnGfs/gfscryptosettings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>

#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ImportTest
{

// Qt allows one application object per process, so an existing one is kept, whoever created it.
// The one made here is never deleted and serves all later fixtures.
void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // must be static and not locals that end with the call.
    static int argc = 1;
    static char name[] = "test_import";
    static char* argv[] = {name, nullptr};
    // The diagrams measure their texts with the platform's fonts.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

namespace
{

// Replaces every occurrence from left to right and resumes the search after the inserted text. A
// replacement that contains the searched text is therefore not expanded again: "/a/x" with "/a" to
// "/a/b" gives "/a/b/x" and the loop ends.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // An empty string is found at every position, so without this return the loop would keep
    // inserting a non-empty replacement and never end.
    if (from.empty())
        return text;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

std::string FixtureFolder(const std::string& framework)
{
    return TolviTest::DataDir() + "/import/" + framework;
}

// Null stands for three outcomes: the text did not load as XML, the stylesheet did not load, or
// the transformation gave no document. A caller that gets a result can rely on it having a
// document. Exceptions thrown on the way are not caught here.
boost::shared_ptr<Quenta::CXmlManipulator> TransformText(const std::string& stylesheet,
                                                         const std::string& text)
{
    Quenta::CXmlManipulator input;
    if (!input.LoadFromMemory(text.c_str(), static_cast<int>(text.size()), L"input.xml"))
        return nullptr;
    Quenta::CXsltManipulator xslt;
    if (!xslt.LoadFromFile(Wide(StylesheetFolder() + "/" + stylesheet).c_str()))
        return nullptr;
    boost::shared_ptr<Quenta::CXmlManipulator> result = xslt.Transform(input);
    return result && result->HasDocument() ? result : nullptr;
}

// Registers three outputs: this object for progress, m_errors for the error source and m_output
// for the trace source. The center is given the addresses of this object and its two members, so
// the recorder has to stay in place until its destructor removes them.
CProgressRecorder::CProgressRecorder()
{
    namespace MC = Quenta::MessageCenter;
    MC::CMessageCenter& center = MC::CMessageCenter::Instance();
    center.AddOutput(this, false, nullptr);
    // The named sources are created when they don't exist yet, so the recorder can be set up
    // before anything has written to them.
    for (const wchar_t* name : {L"operation", L"status"}) {
        if (MC::CMessageSourceSimple* pSource = center.GetOrCreateNamedSource(name))
            center.AttachMessageSourceChannelOutput(*pSource, center.GetBuiltIns().m_directChannel,
                                                    *this);
    }
    // Template messages arrive in the same WriteMessage as operation and status messages, which is
    // why that method looks at the channel.
    center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_templateSource,
                                            center.GetBuiltIns().m_directChannel, *this);
    center.AddOutput(&m_errors, false, nullptr);
    center.AttachMessageSourceChannelOutput(
        *center.GetOrCreateNamedSource(Quenta::Debug::kErrorSourceName),
        center.GetBuiltIns().m_directChannel, m_errors);
    center.AddOutput(&m_output, false, nullptr);
    center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_traceSource,
                                            center.GetBuiltIns().m_directChannel, m_output);
}

// Each output added by the constructor is taken out again, in reverse order. The center outlives
// the recorder, and an output left behind would be written to after its memory is gone.
CProgressRecorder::~CProgressRecorder()
{
    Quenta::MessageCenter::CMessageCenter& center = Quenta::MessageCenter::CMessageCenter::Instance();
    center.RemoveMessageOutput(m_output, nullptr);
    center.RemoveMessageOutput(m_errors, nullptr);
    center.RemoveMessageOutput(*this, nullptr);
}

// Records a message as one line without its trailing newlines, so "a\n\n" is stored as "a". A
// message of newlines alone still counts, as an empty line. With a second list set, the line goes
// to both, which keeps it in order among the lines of the other list.
void CProgressRecorder::CSink::WriteMessage(
    const Quenta::MessageCenter::stMessageInfoCourier& message)
{
    std::string line = message.text.GetNarrowLenient().c_str();
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    m_first.push_back(line);
    if (m_pSecond)
        m_pSecond->push_back(line);
}

// A message that names a channel is kept only if that channel is status or operation; one without
// the parameter is kept as well. Unlike the sinks, this leaves trailing newlines in the text.
void CProgressRecorder::WriteMessage(const Quenta::MessageCenter::stMessageInfoCourier& message)
{
    const auto channel = message.parameters.find(TString(L"channel"));
    if (channel != message.parameters.end() && channel->second != TString(L"status") &&
        channel->second != TString(L"operation"))
        return;
    lines.push_back(message.text.GetNarrowLenient().c_str());
}

// Records the content of the file the import asks to load and, if the hook is set, loads it too.
// The entries in documents and updates are added in pairs, so the same index refers to the same
// call.
bool CRecordingSerializer::LoadProjectFromFile(
    const boost::shared_ptr<Logic::CTblaProjectSession>& pSession, const Quenta::CFilePath& file,
    bool bUpdate)
{
    // The bytes are recorded before the hook runs, so a document that fails to load can still be
    // examined. The explicit length keeps any zero bytes, and a null buffer becomes an empty
    // string so that the call still counts.
    const String::CSmartString<char> bytes = Quenta::CFileHelper::ReadFileToBuffer(file);
    documents.push_back(bytes.IsNull() ? std::string() : std::string(bytes.c_str(), bytes.GetLength()));
    updates.push_back(bUpdate);
    if (load)
        load(pSession, file);
    return true;
}

// The steps build on each other: the loader is given the address of m_aes, the locator refers to
// the loader, and the global configuration is read through the locator once the built-in
// frameworks exist.
CImportFixture::CImportFixture()
{
    EnsureApplication();
    m_settings.AddStorage(new Quenta::CSettingsStorageMemory, true, false, false);
    Quenta::CGfsCryptoSettings::ConfigureTransformation(m_aes, &m_settings);
    m_pLoader = std::make_unique<Quenta::CGfsLoader>(&m_aes);
    // ADD_FAILURE marks the test as failed but does not stop the constructor, so when the archive
    // is absent, later errors in the same test may merely follow from this one.
    if (!m_pLoader->LoadFromGfs(String::ConvertToWide(ArchivePath()).c_str()))
        ADD_FAILURE() << "no archive at " << ArchivePath();
    m_pDatabase = std::make_unique<ServicesTest::CModelDatabase>();
    m_pLocator = std::make_unique<XmlSerialization::CGfsConfigurationLocator>(*m_pLoader);
    Services::CProjectConfigurationService service;
    service.CreateBuiltInFrameworks(Manager());
    service.LoadGlobalConfiguration(Manager(), *m_pLocator);
    // Writes out the frameworks and configuration, so that they don't count as pending changes
    // when a test asks NothingPending.
    Manager().Flush();
}

CImportFixture::~CImportFixture()
{
    // The session's objects go before the database that holds them.
    m_pSession.reset();
}

// Tells whether the manager's unit of work is empty. Asked after an import, also one that failed
// or skipped a file, it shows whether changes were left that a later Flush would write.
bool CImportFixture::NothingPending()
{
    return Manager().GetUnitOfWork()->IsEmpty();
}

// Run and Import call this first. It replaces the session and the serializer, so documents
// recorded by an earlier run don't mix with those of the next.
void CImportFixture::CreateSession(const wchar_t* orm, const wchar_t* mvc)
{
    OrmModel::TSingle<OrmModel::CProjectCfg> cfg =
        Services::CProjectConfigurationService().LoadAndCreateProjectConfiguration(
            Manager(), *m_pLocator, orm, mvc);
    Manager().Flush();
    Services::stProjectCreatorParams params;
    params.strProjectName = TString(L"Imported");
    try {
        m_pSession = Services::CProjectSessionService().CreateNewProjectSessionWithoutTemplates(
            *m_pLocator, cfg, m_pLoader.get(), &params);
    } catch (const Quenta::exception& e) {
        // The exception goes on after the message is recorded. Run and Import call this method
        // outside Capture, so a session that can't be created ends the test instead of showing up
        // in run.failure.
        ADD_FAILURE() << "no session: " << Narrow(e.GetErrorMessage());
        throw;
    }
    m_pSerializer.reset(new CRecordingSerializer());
    if (m_bLoadDocuments) {
        // The preloader reads the file first and the loader then fills the session's existing
        // project from it. Without this hook the documents are only recorded and no project is
        // loaded from them.
        m_pSerializer->load = [](const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                                 const Quenta::CFilePath& file) {
            XmlSerialization::CProjectPreloader preloader;
            preloader.PreloadProject(file, false);
            XmlSerialization::CProjectLoader loader(pSession->GetEntityManager(), 0);
            OrmModel::TSingle<OrmModel::CProject> project = pSession->GetProject();
            loader.LoadProject(preloader, project, true);
        };
    }
    // From here on the script session loads projects through the recorder. The fixture keeps its
    // own pointer, which RunImport uses to collect the documents.
    m_pSession->GetScriptSession()->SetProjectSerializer(m_pSerializer);
}

// CreateSession reads the flag when it sets up the serializer, so this has to be called before Run
// or Import; a session that already exists is not affected.
void CImportFixture::LoadDocuments()
{
    m_bLoadDocuments = true;
}

// Saves the session's project to one file without visual data and loads that file as a second
// project into the same database. The returned id is the new project's; passing it to ModelDump
// gives lines to compare with those of the original, which shows what a save and reload loses.
long CImportFixture::SaveAndOpenAgain(const std::string& path)
{
    const Quenta::CFilePath file(TString(Quenta::PathEncoding::FromUtf8(path).c_str()));
    OrmModel::TSingle<OrmModel::CProject> project = m_pSession->GetProject();
    // This changes the session's own project, which keeps the new file name after the call.
    project->SetFullFileName(file.GetPath());
    XmlSerialization::CProjectSaver(Manager(), project,
                                    XmlSerialization::CProjectSaver::SaveAsOneFile |
                                        XmlSerialization::CProjectSaver::SaveWithoutVisualData)
        .SaveTblaProject(file);
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadProject(file, true);
    XmlSerialization::CProjectLoader loader(Manager(), 0);
    return loader.CreateAndLoadProject(preloader, m_pSession->GetProjectCfg(), true)->GetId();
}

// Dumps the session's own project, so a Run or Import must have created the session.
std::vector<std::string> CImportFixture::ModelDump(const std::string& folder,
                                                   const std::string& placeholder)
{
    return ModelDump(m_pSession->GetProject()->GetId(), folder, placeholder);
}

// Describes a project as sorted text lines, one per database row, each starting with its kind.
// Lines hold names instead of ids, so two projects with the same content give the same dump
// although their ids differ. The folder is replaced by the placeholder to make paths comparable
// between runs in different temporary directories.
std::vector<std::string> CImportFixture::ModelDump(long projectId, const std::string& folder,
                                                   const std::string& placeholder)
{
    // Every query names its project, so other projects don't show.
    const std::string project = std::to_string(projectId);
    // A referenced field that is not the target's own (a single-table child refers to its
    // root's key) is written with its entity's name.
    const std::string pairs =
        "(SELECT group_concat(pair, ',') FROM (SELECT f.name || '>' || (CASE WHEN t.entity_id = "
        "o.%s THEN '' ELSE (SELECT e.name || '.' FROM Entity e WHERE e.id = t.entity_id) END) || "
        "t.name AS pair FROM %s p JOIN Field f ON f.id = p.fromField_id JOIN Field t ON t.id = "
        "p.toField_id WHERE p.%s = o.id ORDER BY p.id))";
    // Each find meets the first "%s" still left, so the replacements must follow the order in the
    // text: target column, pair table, link column. For an association the result reads like
    // "category_id>id", or "category_id>Base.id" when the referenced field belongs to another
    // entity than the target.
    auto pairsOf = [&](const char* target, const char* table, const char* link) {
        std::string text = pairs;
        text.replace(text.find("%s"), 2, target);
        text.replace(text.find("%s"), 2, table);
        text.replace(text.find("%s"), 2, link);
        return text;
    };
    // An object's ORM attributes: each child of its root, with a container's items.
    auto attributes = [&](const std::string& kind, const std::string& table,
                          const std::string& name) {
        // The name argument is an SQL expression over the alias o. An attribute with a plain value
        // gives "name=value"; a container adds its items, as in "name=[a,b]". Without items
        // group_concat yields NULL, which makes the whole bracket expression NULL, and the outer
        // IFNULL turns that into nothing.
        return "SELECT 'attribute|" + kind + "|' || " + name +
               " || '|' || t.name || '=' || IFNULL(a.value, '') || IFNULL((SELECT '[' || "
               "group_concat(v, ',') || ']' FROM (SELECT i.value AS v FROM Attribute i WHERE "
               "i.attribute_id = a.id ORDER BY i.id)), '') FROM " + table +
               " o JOIN Attribute a ON a.attribute_id = o.attribute_id JOIN AttributeType t ON "
               "t.id = a.attributeType_id WHERE o.ownerProject_id = " + project;
    };
    // In SQL, joining text with NULL gives NULL and would blank the whole line, hence the IFNULL
    // around optional columns. A required string field of size 120 comes out as
    // "field|Product.name|string|120||||required|". The later flags bring their own comma, so a
    // field that is unique but not required shows ",unique". Inner subqueries sort by id because
    // the order of fields in a key or index matters.
    const std::vector<std::string> queries = {
        "SELECT 'module|' || o.name || '|' || IFNULL(f.name, '') || '|' || "
        "IFNULL(o.importExportPath, '') || '|' || IFNULL(o.description, '') FROM Module o LEFT "
        "JOIN ImportExportFormat f ON f.id = o.importExportFormat_id WHERE o.project_id = " +
            project,
        // An entity outside every module would be lost by the saver: it shows.
        "SELECT 'entity|' || IFNULL(m.name, '(no module)') || '|' || o.name || '|' || "
        "IFNULL(o.description, '') FROM Entity o LEFT JOIN Module m ON m.id = o.module_id WHERE "
        "o.ownerProject_id = " +
            project,
        "SELECT 'field|' || e.name || '.' || o.name || '|' || IFNULL(o.type, '') || '|' || "
        "IFNULL(o.size, '') || '|' || IFNULL(o.scale, '') || '|' || IFNULL(o.defaultValue, '') "
        "|| '|' || IFNULL(o.enumValues, '') || '|' || (CASE WHEN o.required = 1 THEN 'required' "
        "ELSE '' END) || (CASE WHEN o.\"unique\" = 1 THEN ',unique' ELSE '' END) || (CASE WHEN "
        "o.primaryKey = 1 THEN ',primary' ELSE '' END) || (CASE WHEN o.\"autoIncrement\" = 1 THEN "
        "',auto-increment' ELSE '' END) || '|' || IFNULL(o.description, '') FROM Field o JOIN "
        "Entity e ON e.id = o.entity_id WHERE o.ownerProject_id = " +
            project,
        "SELECT 'index|' || e.name || '.' || o.name || '|' || (CASE WHEN o.\"unique\" = 1 THEN "
        "'unique' ELSE '' END) || '|' || (SELECT group_concat(n, ',') FROM (SELECT f.name AS n "
        "FROM IndexField x JOIN Field f ON f.id = x.field_id WHERE x.index_id = o.id ORDER BY "
        "x.id)) FROM \"Index\" o JOIN Entity e ON e.id = o.entity_id WHERE o.ownerProject_id = " +
            project,
        "SELECT 'association|' || f.name || '>' || t.name || '|' || IFNULL(o.ownerAlias, '') || "
        "'|' || IFNULL(o.inverseAlias, '') || '|' || IFNULL(" +
            pairsOf("toEntity_id", "AssociationField", "association_id") + ", '')" +
            " FROM Association o JOIN Entity f ON f.id = o.fromEntity_id JOIN Entity t ON t.id = "
            "o.toEntity_id WHERE o.ownerProject_id = " +
            project,
        "SELECT 'many-to-many|' || m.name || '|' || d.name || '|' || (CASE WHEN o.isOwningSide = "
        "1 THEN 'owning' ELSE 'inverse' END) || '|' || IFNULL(o.alias, '') || '|' || " +
            pairsOf("destinationEntity_id", "ManyToManyAssociationField",
                    "manyToManyAssociationEntity_id") +
            " FROM ManyToManyAssociationEntity o JOIN ManyToManyAssociation a ON a.id = "
            "o.manyToManyAssociation_id JOIN Entity m ON m.id = a.manyToManyEntity_id JOIN "
            "Entity d ON d.id = o.destinationEntity_id WHERE o.ownerProject_id = " +
            project,
        "SELECT 'inheritance-parent|' || b.name || '|' || IFNULL(f.name, '') || '|' || "
        "IFNULL(t.name, '') || '|' || IFNULL(o.discriminatorValueBase, '') FROM "
        "InheritanceParent o JOIN Entity b ON b.id = o.baseEntity_id LEFT JOIN Field f ON f.id = "
        "o.discriminatorField_id LEFT JOIN InheritanceType t ON t.id = o.inheritanceType_id "
        "WHERE o.ownerProject_id = " +
            project,
        "SELECT 'inheritance-child|' || c.name || '>' || b.name || '|' || "
        "IFNULL(o.discriminatorValue, '') FROM InheritanceChild o JOIN Entity c ON c.id = "
        "o.childEntity_id JOIN InheritanceParent p ON p.id = o.inheritanceParent_id JOIN Entity "
        "b ON b.id = p.baseEntity_id WHERE o.ownerProject_id = " +
            project,
        attributes("entity", "Entity", "o.name"),
        attributes("association", "Association",
                   "(SELECT f.name || '>' || t.name FROM Entity f, Entity t WHERE f.id = "
                   "o.fromEntity_id AND t.id = o.toEntity_id)"),
        attributes("field", "Field",
                   "(SELECT e.name FROM Entity e WHERE e.id = o.entity_id) || '.' || o.name"),
    };
    std::vector<std::string> lines;
    for (const std::string& query : queries) {
        // Each query has its own try block, so one that fails is reported with its text and the
        // others still add their lines.
        try {
            for (const std::string& row : Database().Rows(query))
                lines.push_back(Replaced(row, folder, placeholder));
        } catch (const Quenta::exception& e) {
            ADD_FAILURE() << query << "\n" << Narrow(e.GetDiagnosticInformation());
        }
    }
    // The outer queries have no ORDER BY, so the order of rows is not defined; sorting makes two
    // dumps comparable line by line.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Runs the call and stores its failure instead of letting it reach the test. The inner catch takes
// the location and diagnostic text while the exception still has its own type, then rethrows it so
// that FailureOf can describe it. Other exception types pass by the inner catch and leave those
// two fields as they were.
template <class TCall> void CImportFixture::Capture(stImportRun& run, TCall call)
{
    run.failure = ServicesTest::FailureOf([&] {
        try {
            call();
        } catch (const Quenta::exception& e) {
            // get_error_info returns null when no location was attached to the exception;
            // run.location then keeps its value.
            if (const TString* pLocation = boost::get_error_info<Quenta::errinfo_location>(e))
                run.location = Narrow(*pLocation);
            run.diagnostic = Narrow(e.GetDiagnosticInformation());
            throw;
        }
    });
}

// The file list is noted before the import starts and the documents are copied after Capture
// returns, so both are filled in even when the import throws partway.
void CImportFixture::RunImport(Services::CProjectSessionScriptService::TFileList& files,
                               stImportRun& run)
{
    for (const Quenta::CFilePath& file : files)
        run.files.push_back(
            Quenta::PathEncoding::ToUtf8(file.GetPath().c_str(), file.GetPath().GetLength()));
    Capture(run, [&] {
        Services::CProjectSessionScriptService().ImportOrmSchemaFiles(m_pSession, files);
    });
    run.documents = m_pSerializer->documents;
}

// Scans the directory for schema files and imports what the scan found. The recorder is created
// after the session, so messages from creating the session are not among the results, while those
// of both the scan and the import are.
stImportRun CImportFixture::Run(const std::string& directory, const wchar_t* orm,
                                const wchar_t* mvc)
{
    stImportRun run;
    CreateSession(orm, mvc);
    Services::CProjectSessionScriptService::TFileList files;
    CProgressRecorder progress;
    const Quenta::CFilePath folder(TString(Quenta::PathEncoding::FromUtf8(directory).c_str()));
    Capture(run, [&] {
        Services::CProjectSessionScriptService().ScanForOrmSchemaFiles(
            m_pSession->GetScriptSession(), folder, files);
    });
    // After a failed scan nothing is imported, and the message is stored in both failure and
    // scanFailure. RunImport overwrites failure with its own outcome, so scanFailure is what tells
    // a failed scan from a failed import.
    if (run.failure.bThrown) {
        run.scanFailure = run.failure.message;
    } else {
        RunImport(files, run);
    }
    run.progress = progress.lines;
    run.warnings = progress.warnings;
    run.printed = progress.printed;
    return run;
}

// Imports exactly the given files in the given order, without a scan. A test can thus fix the
// order or pass a file that a scan would not pick; scanFailure is not set on this path.
stImportRun CImportFixture::Import(const std::vector<std::string>& paths, const wchar_t* orm,
                                   const wchar_t* mvc)
{
    stImportRun run;
    CreateSession(orm, mvc);
    Services::CProjectSessionScriptService::TFileList files;
    for (const std::string& path : paths)
        files.push_back(Quenta::CFilePath(TString(Quenta::PathEncoding::FromUtf8(path).c_str())));
    CProgressRecorder progress;
    RunImport(files, run);
    run.progress = progress.lines;
    run.warnings = progress.warnings;
    run.printed = progress.printed;
    return run;
}

// Parses the document and saves it again, so that two documents compare by content and not by
// details of notation that parsing drops, such as the kind of quotes around attributes. Text that
// can't be parsed, whether the loader returns false or throws, comes back whole behind "(not XML)
// ", with its folder names unreplaced.
std::string Normalised(const std::string& document, const std::string& folder,
                       const std::string& placeholder)
{
    Quenta::CXmlManipulator xml;
    try {
        if (!xml.LoadFromMemory(document.data(), static_cast<int>(document.size()), L"document.xml"))
            return "(not XML) " + document;
    } catch (const Quenta::exception&) {
        return "(not XML) " + document;
    }
    const String::CSmartString<char> saved = xml.SaveToBuffer(false);
    return Replaced(std::string(saved.c_str(), saved.GetLength()), folder, placeholder);
}

// Reads the bytes as UTF-8 and converts them back with the program's own string conversion, so the
// result is in the encoding that conversion yields and need not equal the input bytes.
std::string ProgramText(const std::string& bytes)
{
    return String::ConvertToStdString(TString(Quenta::PathEncoding::FromUtf8(bytes).c_str()));
}

// Copies a fixture into a new temporary directory, so a test can rename or change files without
// touching the original. If no directory can be made, m_base stays empty, which the destructor
// checks.
CFixtureCopy::CFixtureCopy(const std::string& fixture, const std::string& folderName)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "tolvi-import-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer it is given and returns that same buffer, so
    // the name has to be copied into m_base before pattern goes away.
    char* made = mkdtemp(pattern.data());
    if (!made) {
        ADD_FAILURE() << "no temporary folder";
        return;
    }
    m_base = made;
    m_path = m_base + "/" + folderName;
    // Only the parents are created; the recursive copy makes the last folder itself. A folderName
    // of "a/b" gives "a" here and "b" in the copy.
    fs::create_directories(fs::path(m_path).parent_path());
    fs::copy(fs::path(fixture), fs::path(m_path), fs::copy_options::recursive);
}

CFixtureCopy::~CFixtureCopy()
{
    if (!m_base.empty()) {
        std::error_code ignored;
        // Deletes the base directory and not just m_path, so parents created for a nested
        // folderName go too. The error_code form reports a failed deletion without throwing, as an
        // exception leaving a destructor would end the process.
        std::filesystem::remove_all(std::filesystem::path(m_base), ignored);
    }
}

// Both names are relative to the copied folder. The target's parent folder must exist already; a
// failed rename throws filesystem_error.
void CFixtureCopy::Rename(const std::string& from, const std::string& to)
{
    std::filesystem::rename(std::filesystem::path(m_path + "/" + from),
                            std::filesystem::path(m_path + "/" + to));
}

// Fills the model with the diagrams of the session's project, looked up by id in the fixture's
// database. It needs a session, so it comes after Run or Import. The model is given to the editor
// and its images are registered before loading starts.
void LoadDiagram(CImportFixture& fixture, Diagram::Extension::CManagerEditorTbla& editor,
                 Diagram::ERD::CModel* model)
{
    editor.SetModel(model, true);
    Logic::stDiagramImagesInitter().RegisterImages(model);
    Logic::CDiagramSerializerLoad::stLoaderSettings settings;
    settings.bReadOnly = true;
    Logic::CDiagramSerializerLoad loader(*model, fixture.Manager(), settings);
    loader.LoadFromProjectById(fixture.Session()->GetProject()->GetId());
}

// Starts with an empty temporary directory, which a test fills through Write. mkdtemp puts the
// final name into pattern itself, so m_path is taken from there after the call.
CApplicationFolder::CApplicationFolder()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tolvi-application-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "no temporary folder";
    m_path = pattern;
}

CApplicationFolder::~CApplicationFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

// Creates missing parent folders, so "config/doctrine/schema.yml" can be written straight into an
// empty folder, and replaces a file that exists. The returned full path is what a test can look
// for in messages.
std::string CApplicationFolder::Write(const std::string& relative, const std::string& bytes) const
{
    const std::filesystem::path path = std::filesystem::path(m_path) / relative;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the bytes as given, which matters for text that is deliberately not UTF-8.
    // The stream is a temporary and closes at the end of this statement, so the content is flushed
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

} // namespace ImportTest
