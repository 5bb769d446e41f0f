/*
 * Runs the script side of a project: it loads the configuration's script files into a Qt Script
 * engine and calls functions in them to scan, import, describe modules and export.
 * CreateScriptSession comes first, as it records the function name of each script type and
 * evaluates the files whose global functions are later looked up by name. Calls go through
 * ExecuteScriptFunction, where CheckOutcome turns script failures into C++ exceptions. Imports
 * also pass through RunProjectFunction, which flushes the result or drops the queue on failure.
 * The state is in the script session and its engine, so a temporary service object is enough.
 */
#include <Services/ProjectSession/projectsessionscriptservice.h>

#include <Logic/tblaProjectSession/tblaprojectprototype.h>
#include <Logic/tblaProjectSession/tblaprojectsession.h>
#include <Logic/xmlSerialization/configurationLocators/iconfigurationlocator.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/externalimporter.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/repositoryexternalimporter.h>
#include <OrmModel/projectConfiguration/repositoryscriptfile.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnGfs/gfsfile.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/utils/validatorresult.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QVariant>
#include <QtCore/QVector>
#include <QtScript/QScriptEngine>
#include <QtScript/QScriptSyntaxCheckResult>
#include <QtScript/QScriptValueIterator>

#include <memory>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> TString;
typedef Quenta::QtScript::CQtScriptHelper H;

// For messages only: a lone surrogate in script text becomes U+FFFD instead of a second failure.
TString LenientText(const QString& text)
{
    const QVector<uint> units = text.toUcs4();
    return H::ToWide(QString::fromUcs4(units.constData(), units.size()));
}

// Turns the pointer taken by the public methods into a reference, so a null session fails with a
// message before its engine is touched. The reference is valid only as long as the caller's
// object.
Logic::CTblaProjectScriptSession& CheckedSession(Logic::CTblaProjectScriptSession* pSession)
{
    if (pSession == nullptr) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid TblaProjectScriptSession. pSession IS NULL"));
    }
    return *pSession;
}

// Fails when the evaluation or call did: a failure a binding stored is rethrown unchanged;
// otherwise an error value or any uncaught exception ("throw 'x'" included) fails with the
// format, the subject and the thrown value's text, and the engine is left without it.
void CheckOutcome(Logic::CTblaProjectScriptSession& session, const QScriptValue& result,
                  const wchar_t* format, const TString& subject, bool bFileName)
{
    // Has to come first: further down only the text of a script error survives, whereas a stored
    // failure keeps its own type and details.
    session.RethrowStoredFailure();
    QScriptEngine& engine = *session.GetScriptEngine();
    const bool bUncaught = engine.hasUncaughtException();
    if (!bUncaught && !result.isError())
        return;
    const QScriptValue error = bUncaught ? engine.uncaughtException() : result;
    const int line = bUncaught ? engine.uncaughtExceptionLineNumber()
                               : error.property(QStringLiteral("lineNumber")).toInt32();
    const TString text = LenientText(error.toString());
    // Cleared after the text and line are read and before the throw. The engine is used again by
    // later calls, and an exception left in it would make the next CheckOutcome fail for a script
    // that went well.
    engine.clearExceptions();
    Quenta::exception e(true);
    e << Quenta::MakeErrorMessage(format, subject.c_str(), text.c_str())
      << Quenta::errinfo_location(String::FormatString(L"line %d", line));
    // Set for script files only; when a function call fails the subject is a function name, not a
    // file.
    if (bFileName)
        e << Quenta::errinfo_file_name(subject);
    QN_THROW(e);
}

// The script's text, only from the application archive: a project folder never supplies code.
QString ReadArchiveScript(const XmlSerialization::TLocatedFile& file, const TString& name)
{
    // Two conditions have to hold: the located object is an archive file, for which the cast gives
    // a non-null pointer, and its path is an archive path. Failing either one refuses the script
    // before any of it is read.
    Quenta::CGfsFile* pArchiveFile = dynamic_cast<Quenta::CGfsFile*>(file.get());
    if (pArchiveFile == nullptr || !Quenta::CGfsLoader::IsGfsPath(file->GetFileName().c_str())) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::errinfo_message_header(TString(L"Script file outside application data"))
                 << Quenta::MakeErrorMessage(L"Script file [%ts] isn't part of the application data",
                                             name.c_str()));
    }
    // Decoded once, straight to the engine's UTF-16: each project session loads every script.
    const String::CSmartString<char> bytes = pArchiveFile->ReadAll();
    // The length is passed along, so a zero byte inside the file does not cut the script short.
    return QString::fromUtf8(bytes.c_str(), bytes.GetLength());
}

void CheckSyntax(QScriptEngine& engine, const QString& program, const TString& name)
{
    // Checked before the evaluation, so that a broken file is reported with line and column and
    // none of it has run.
    const QScriptSyntaxCheckResult check = engine.checkSyntax(program);
    if (check.state() == QScriptSyntaxCheckResult::Valid)
        return;
    // A state other than Valid or Error means that the text ends too early. For example, "function
    // f() {" without its closing brace is reported as "ProgramIncomplete".
    const wchar_t* kind =
        check.state() == QScriptSyntaxCheckResult::Error ? L"SyntaxError" : L"ProgramIncomplete";
    const TString location = String::FormatString(L"Error [%ts] at line %d, column %d", kind,
                                                  check.errorLineNumber(),
                                                  check.errorColumnNumber());
    Quenta::exception e(true);
    e << Quenta::MakeErrorMessage(L"Invalid script file syntax. %ts\nFile: [%ts]\nError message:\n%ts",
                                  location.c_str(), name.c_str(),
                                  LenientText(check.errorMessage()).c_str())
      << Quenta::errinfo_file_name(name) << Quenta::errinfo_location(location);
    QN_THROW(e);
}

} // namespace

Logic::CTblaProjectScriptSession* CProjectSessionScriptService::CreateScriptSession(
    Quenta::Orm::IOrmEntityManager& entityManager, XmlSerialization::IConfigurationLocator& locator,
    Quenta::CGfsLoader* pArchiveLoader, OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg)
{
    // Owned here until the scripts are loaded, so a file that is missing or fails frees the
    // half-filled session. On success release() passes ownership to the caller, who has to delete
    // it.
    std::unique_ptr<Logic::CTblaProjectScriptSession> pSession(
        new Logic::CTblaProjectScriptSession(pArchiveLoader));
    // Without a configuration no function names are recorded, but the script files are still
    // loaded below.
    if (!projectCfg.IsEmpty()) {
        pSession->SetScriptFunction(Logic::ScriptTypeImport, projectCfg->GetScriptFunctionImport());
        pSession->SetScriptFunction(Logic::ScriptTypeExport, projectCfg->GetScriptFunctionExport());
        pSession->SetScriptFunction(Logic::ScriptTypeFileScanner,
                                    projectCfg->GetScriptFunctionFileScanner());
        pSession->SetScriptFunction(Logic::ScriptTypeModuleInfo,
                                    projectCfg->GetScriptFunctionGetModuleInfo());
    }
    LoadTabulaScripts(entityManager, locator, pSession.get(), projectCfg);
    return pSession.release();
}

void CProjectSessionScriptService::LoadTabulaScripts(
    Quenta::Orm::IOrmEntityManager& entityManager, XmlSerialization::IConfigurationLocator& locator,
    Logic::CTblaProjectScriptSession* pSession, OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg)
{
    Logic::CTblaProjectScriptSession& session = CheckedSession(pSession);
    // The files are evaluated in the order of this list and share one global object, so when two
    // of them define a function of the same name, the later file's definition is the one that gets
    // called.
    const std::vector<TString> names =
        OrmModel::FetchRepository<OrmModel::CScriptFileRepository>(entityManager)
            .GetScriptFileNames(projectCfg);
    QN_TRACEW(Quenta::Debug::TraceTypeLog, L"Loading TBLA2 script files:\n");
    QScriptEngine& engine = *session.GetScriptEngine();
    for (const TString& name : names) {
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"-  %ts\n", name.c_str());
        const XmlSerialization::TLocatedFile file = locator.LocateFile(name);
        // One missing file stops the whole load. Files earlier in the list have been evaluated by
        // then, so the session is not fit for use after a failure; CreateScriptSession discards
        // it.
        if (!file) {
            QN_THROW(Quenta::exception(true)
                     << Quenta::errinfo_message_header(TString(L"Missing script file"))
                     << Quenta::MakeErrorMessage(
                            L"Can't find file [%ts] reffered from TBLA configuration",
                            name.c_str()));
        }
        const QString program = ReadArchiveScript(file, name);
        CheckSyntax(engine, program, name);
        // The engine is given no file name, only the first line number 1. The name reaches the
        // error through CheckOutcome instead.
        const QScriptValue result = engine.evaluate(program, QString(), 1);
        CheckOutcome(session, result, L"Evaluate script file [%ts] failed with error [%ts]", name,
                     true);
    }
}

QScriptValue
CProjectSessionScriptService::ExecuteScriptFunction(Logic::CTblaProjectScriptSession* pSession,
                                                    const TString& name,
                                                    QList<QScriptValue>& arguments)
{
    Logic::CTblaProjectScriptSession& session = CheckedSession(pSession);
    QScriptEngine& engine = *session.GetScriptEngine();
    // The name is one property of the global object, not a path: "tools.run" looks for a global
    // with exactly that name and does not find a member of tools. An empty name gives an invalid
    // value, which is no function and so ends in the same error.
    QScriptValue function =
        name.IsNullOrEmpty() ? QScriptValue() : engine.globalObject().property(H::ToQString(name));
    // A global that is no function is no script function either.
    if (!function.isFunction()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't find function [%ts] in any loaded script", name.c_str()));
    }
    // With an invalid "this" value, Qt Script uses the global object as "this" inside the
    // function.
    const QScriptValue result = function.call(QScriptValue(), arguments);
    CheckOutcome(session, result, L"Evaluate script function [%ts] failed with error [%ts]", name,
                 false);
    return result;
}

QScriptValue
CProjectSessionScriptService::ExecuteScriptFunction(Logic::CTblaProjectScriptSession* pSession,
                                                    const TString& name)
{
    // A named empty list, because the main overload takes its arguments by non-const reference.
    QList<QScriptValue> none;
    return ExecuteScriptFunction(pSession, name, none);
}

QScriptValue
CProjectSessionScriptService::ExecuteScriptFunction(Logic::CTblaProjectScriptSession* pSession,
                                                    Logic::TenmScriptType type)
{
    // The type is only a key to the function name recorded by CreateScriptSession; a type with an
    // empty name fails with the "Can't find function" error.
    return ExecuteScriptFunction(pSession, CheckedSession(pSession).GetScriptFunction(type));
}

bool CProjectSessionScriptService::ScanForOrmSchemaFiles(Logic::CTblaProjectScriptSession* pSession,
                                                         const Quenta::CFilePath& directory,
                                                         TFileList& files)
{
    Logic::CTblaProjectScriptSession& session = CheckedSession(pSession);
    QN_TRACEW_TO(L"operation", L"%ts", QN_TRANSLATE(L"Scanning project directory").c_str());
    QN_TRACEW_TO(L"status", L"%ts", directory.c_str());

    QList<QScriptValue> arguments;
    // The directory goes in as a variant object, whereas the import, export and module info calls
    // pass their paths as script strings.
    arguments << session.GetScriptEngine()->newVariant(QVariant(H::ToQString(directory)));
    const QScriptValue result = ExecuteScriptFunction(
        pSession, session.GetScriptFunction(Logic::ScriptTypeFileScanner), arguments);

    // Emptied only after the script has returned, so a scanner that fails leaves the caller's list
    // as it was.
    files.clear();
    // A scanner that answers nothing found nothing, not one file named "undefined".
    if (result.isValid() && !result.isNull() && !result.isUndefined())
        H::ConvertArrayToFilePathList(result, files);

    QN_TRACEW_TO(L"operation", L"%ts", QN_TRANSLATE(L"Project directory scan completed.").c_str());
    // The translated text is itself the format, so a translation has to keep its single %d. The
    // cast is needed because size() is wider than the int that %d reads.
    QN_TRACEW_TO(L"status", QN_TRANSLATE(L"Found [%d] schema files to import.").c_str(),
                 static_cast<int>(files.size()));
    return true;
}

// Common path of both imports: the script function receives the project object and one more
// argument, and works on the session's project. Changes are flushed at the end only if the
// function succeeds.
void CProjectSessionScriptService::RunProjectFunction(
    const boost::shared_ptr<Logic::CTblaProjectSession>& pSession, const TString& function,
    const QScriptValue& argument)
{
    Logic::CTblaProjectScriptSession* pScriptSession = pSession->GetScriptSession();
    QScriptEngine& engine = *CheckedSession(pScriptSession).GetScriptEngine();
    Quenta::Orm::IOrmEntityManager& entityManager = pSession->GetEntityManager();

    // The caller owns the project object; it lives for this call only.
    std::unique_ptr<TblaScript::CTblaProjectPrototype> pProject(
        new TblaScript::CTblaProjectPrototype(pSession));
    QList<QScriptValue> arguments;
    // QtOwnership keeps the engine from deleting an object that pProject deletes itself. A script
    // must not keep the project object for later, as it is gone when this method returns.
    arguments << engine.newQObject(pProject.get(), QScriptEngine::QtOwnership) << argument;

    // Loading a generated document sets its temporary name on the project; it must not stick.
    const TString remembered = pSession->GetProjectFileName();
    // Held until the flush: the queue alone does not keep the object alive.
    OrmModel::TSingle<OrmModel::CProject> project;
    // Used on both the failure and the success path. The project is fetched again and not
    // remembered from before the call, because a load inside the script may have created it or
    // pointed the session at another object. Attaching queues the restored name for writing.
    auto restore = [&]() {
        project = pSession->GetProject();
        if (!project.IsEmpty()) {
            project->SetFullFileName(remembered);
            entityManager.Attach(project.Get());
        }
    };
    try {
        ExecuteScriptFunction(pScriptSession, function, arguments);
    } catch (...) {
        // Nothing half-imported is committed as success.
        restore();
        // Follows restore(), which has just queued the project: the object keeps its old name in
        // memory, while neither it nor the queued part of the import is left for a later flush to
        // write. The script's own exception then goes on to the caller.
        entityManager.ClearQueue();
        throw;
    }
    // Before the flush, so the restored name is written together with the imported changes.
    restore();
    entityManager.Flush();
}

bool CProjectSessionScriptService::ImportOrmSchemaFiles(
    const boost::shared_ptr<Logic::CTblaProjectSession>& pSession, TFileList& files)
{
    Logic::CTblaProjectScriptSession& scriptSession = CheckedSession(pSession->GetScriptSession());
    QScriptEngine& engine = *scriptSession.GetScriptEngine();
    // The paths become one script array of strings in list order. An empty list still calls the
    // function, with an empty array.
    QScriptValue array = engine.newArray(0);
    for (const Quenta::CFilePath& file : files)
        H::ArrayPushItem(array, QScriptValue(H::ToQString(file)));

    const TString function = scriptSession.GetScriptFunction(Logic::ScriptTypeImport);
    // Tested here so that the user reads which ORM lacks the import; without it the call would
    // fail with "Can't find function []". A configuration without an ORM shows an empty name in
    // the brackets.
    if (function.IsNullOrEmpty()) {
        OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg = pSession->GetProjectCfg();
        OrmModel::TSingle<OrmModel::COrmFramework> orm = projectCfg->GetOrm(false);
        const TString ormName = orm.IsEmpty() ? TString() : orm->GetName();
        Quenta::Services::CValidatorResult::ThrowError(
            TString(L"orm"), L"Orm framework [%ts] doesn't support import function.",
            ormName.c_str());
    }
    RunProjectFunction(pSession, function, array);
    return true;
}

bool CProjectSessionScriptService::ImportProjectFromExternal(
    const boost::shared_ptr<Logic::CTblaProjectSession>& pSession, const TString& importerName,
    const Quenta::CFilePath& path)
{
    // Looked up, never created: a new entry would carry no import function and fail the next
    // commit far from here.
    OrmModel::TSingle<OrmModel::CExternalImporter> importer =
        OrmModel::FetchRepository<OrmModel::CExternalImporterRepository>(
            pSession->GetEntityManager())
            .GetByNameAndProjectCfg(importerName, pSession->GetProjectCfg());
    // An unknown importer and one without a function name end in the same error, raised before the
    // project object is made.
    const TString function = importer.IsEmpty() ? TString() : importer->GetScriptFunctionImport();
    if (function.IsNullOrEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't execute [%ts] importer, missing import function value.",
                     importerName.c_str()));
    }
    // This importer gets a single path as a string, not the array that ImportOrmSchemaFiles
    // passes.
    RunProjectFunction(pSession, function, QScriptValue(H::ToQString(path)));
    return true;
}

bool CProjectSessionScriptService::GetModuleInfo(Logic::CTblaProjectScriptSession* pSession,
                                                 const Quenta::CFilePath& first,
                                                 const Quenta::CFilePath& second,
                                                 TStringMap& info)
{
    Logic::CTblaProjectScriptSession& session = CheckedSession(pSession);
    QList<QScriptValue> arguments;
    arguments << QScriptValue(H::ToQString(first)) << QScriptValue(H::ToQString(second));
    const QScriptValue result = ExecuteScriptFunction(
        pSession, session.GetScriptFunction(Logic::ScriptTypeModuleInfo), arguments);
    // Reached only if the call succeeded, so a failing script leaves info untouched.
    H::ConvertObjectToStringMap(result, info);
    return true;
}

bool CProjectSessionScriptService::TestIfProjectCanBeExported(
    const boost::shared_ptr<Logic::CTblaProjectSession>& pSession, TString& message,
    bool& bConfigurable)
{
    const TString function =
        CheckedSession(pSession->GetScriptSession()).GetScriptFunction(Logic::ScriptTypeExport);
    // Only the name is tested, not whether a loaded script defines it. A name without a matching
    // function passes here and fails later in ExportProject.
    if (!function.IsNullOrEmpty())
        return true;
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg = pSession->GetProjectCfg();
    OrmModel::TSingle<OrmModel::COrmFramework> orm = projectCfg->GetOrm(false);
    const TString ormName = orm.IsEmpty() ? TString() : orm->GetName();
    message = String::FormatString(
        QN_TRANSLATE(L"ORM framework [%ts] does not support schema export.").c_str(),
        ormName.c_str());
    bConfigurable = false;
    return false;
}

bool CProjectSessionScriptService::ExportProject(
    const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
    const Quenta::CFilePath& directory, bool bFlag, Quenta::Services::CDatapack* pDatapack)
{
    Logic::CTblaProjectScriptSession* pScriptSession = pSession->GetScriptSession();
    QScriptEngine& engine = *CheckedSession(pScriptSession).GetScriptEngine();
    // The caller owns the project object; it lives for this call only.
    std::unique_ptr<TblaScript::CTblaProjectPrototype> pProject(
        new TblaScript::CTblaProjectPrototype(pSession));
    QList<QScriptValue> arguments;
    // The order is the contract with the script: project object, target directory, flag. As in
    // RunProjectFunction, the project object is valid during this call only.
    arguments << engine.newQObject(pProject.get(), QScriptEngine::QtOwnership)
              << QScriptValue(H::ToQString(directory)) << QScriptValue(bFlag);
    QScriptValue result = ExecuteScriptFunction(
        pScriptSession, pScriptSession->GetScriptFunction(Logic::ScriptTypeExport), arguments);
    // Without a datapack the export still runs and its result is dropped. Nothing is flushed here,
    // unlike after an import. The datapack needs the columns that PrepareExportResultsDatapack
    // defines, as the rows are filled by those names.
    if (pDatapack != nullptr)
        ConvertExportScriptResultToDatapack(directory, result, *pDatapack);
    return true;
}

void CProjectSessionScriptService::ConvertExportScriptResultToDatapack(
    const Quenta::CFilePath& directory, QScriptValue& result, Quenta::Services::CDatapack& datapack)
{
    struct stStatus {
        const wchar_t* status;
        const wchar_t* prefix;
        const wchar_t* caption;
        const wchar_t* captionColour;
        const wchar_t* pathColour;
    };
    // The prefix groups rows by status in the "sortorder" column. A new "/work/z.yml" gets
    // "a_/work/z.yml" and an unchanged "/work/a.yml" gets "d_/work/a.yml", so the new file sorts
    // first. For "equal" the path colour is empty, so only the status cell is coloured.
    static const stStatus kStatuses[] = {
        {L"new", L"a_", L"New File",
         L"#FFFFEA", L"#FFFFEA"},
        {L"updated", L"b_", L"Updated", L"#FFEDDD", L"#FFEDDD"},
        {L"missing-settings", L"c_", L"Not exported", L"#FF820E", L"#FF820E"},
        {L"equal", L"d_", L"No Changes", L"#EAFFEA", L""},
    };
    const TString empty(L"");
    QScriptValueIterator it(result);
    while (it.hasNext()) {
        it.next();
        const QScriptValue entry = it.value();
        // The iterator also visits properties that a script loop would skip, such as the length of
        // an array; those are numbers and not entries.
        if (!entry.isObject())
            continue;
        const TString status = H::ToWide(entry.property(QStringLiteral("status")).toString());
        // These stay empty for a status not in the table. Its row is still added, with the raw
        // status, no caption or colour, and the bare path as sort key.
        TString prefix = empty, caption = empty, captionColour = empty, pathColour = empty;
        for (const stStatus& known : kStatuses) {
            if (status == known.status) {
                prefix = TString(known.prefix);
                // Translated at use because the table is static: a translation stored in it would
                // be fixed at the first call.
                caption = QN_TRANSLATE(known.caption);
                captionColour = TString(known.captionColour);
                pathColour = TString(known.pathColour);
                break;
            }
        }
        const Quenta::CFilePath file(
            H::ToWide(entry.property(QStringLiteral("filename")).toString()));
        const TString relative = directory.GetRelativePathDirToFile(file).GetPath();
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
        const TString path = file.GetPath();
        // Built from the full path, so files of the same status are ordered by path.
        const TString sortKey = prefix + path;
        row->SetValueEx(TString(L"filename"), path, path);
        row->SetValueEx(TString(L"relativeFilename"), relative, relative);
        row->SetValueEx(TString(L"status"), status, status);
        row->SetValueEx(TString(L"statusCaption"), caption, caption);
        row->SetValueEx(TString(L"sortorder"), sortKey, sortKey);
        row->SetColumnCustomData(TString(L"statusCaption"), TString(L"BackgroundColor"),
                                 captionColour);
        row->SetColumnCustomData(TString(L"relativeFilename"), TString(L"BackgroundColor"),
                                 pathColour);
    }
}

// A free function for callers that hold no service object. The temporary is enough because the
// session carries the state.
bool ImportOrmSchemaFiles(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                          CProjectSessionScriptService::TFileList& files)
{
    return CProjectSessionScriptService().ImportOrmSchemaFiles(pSession, files);
}

bool ExportProject(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                   const Quenta::CFilePath& directory, bool bFlag,
                   Quenta::Services::CDatapack* pDatapack)
{
    return CProjectSessionScriptService().ExportProject(pSession, directory, bFlag, pDatapack);
}

} // namespace Services
