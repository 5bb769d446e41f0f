/*
 * Turns the parsed arguments into one run: help, self-test, or an import followed by an image
 * export. The export path tests the arguments and the target folder first, then imports the
 * project into a session, counts its entities and draws the diagram from that same session.
 * Mistakes in the arguments are reported here and give the result 1, while refusals by the import,
 * the folder check or the drawing travel to the caller as exceptions. The session is a shared
 * pointer that can be kept beyond the run.
 */
#include <Controllers/Application/tolvicommandlinecontroller.h>

#include <Controllers/Application/tolviapplicationcontroller.h>
#include <Controllers/DiagramGenerator/diagramgeneratorcontroller.h>
#include <Controllers/ProjectSession/newprojectsessioncontroller.h>

#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>
#include <Logic/tblaProjectSession/tblaprojectsession.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryentity.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/commandlineparser.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnFileSystem/helpers/replacingfile.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

// Treats a null text and an empty one alike, so an option given with an empty value counts as
// missing.
bool IsGiven(const WString& text)
{
    return !text.IsNull() && !text.IsEmpty();
}

// A missing value reads as false, and the conversion is never called on a null or empty text.
bool ToBool(const WString& text)
{
    return IsGiven(text) && text.ToBool();
}

// The exported project's session, its script engine with it, left to the end of the process
// when the run ends it; held here so that it stays reachable memory.
void KeepUntilExit(const boost::shared_ptr<Logic::CTblaProjectSession>& session)
{
    // In other runs nothing is stored, and the session goes when its last shared pointer does.
    if (!Quenta::CApplication::IsRunLeftToProcessEnd())
        return;
    // The vector is allocated once and never deleted, so no static destructor releases the
    // sessions while the process exits. The static pointer is what keeps them reachable.
    static auto* kept = new std::vector<boost::shared_ptr<Logic::CTblaProjectSession>>;
    kept->push_back(session);
}

} // namespace

CTolviCommandLineController::CTolviCommandLineController() = default;

CTolviCommandLineController::~CTolviCommandLineController() = default;

// The order of the tests decides between options given together: "-help -self-test" prints the
// help and runs no test.
int CTolviCommandLineController::ProceedCommandLine(Quenta::CCommandLineParser& parser)
{
    if (parser.HasOption(L"help", false))
        return DisplayHelpText();
    if (parser.GetArgumentCount() <= 0)
        return DisplayHelpText();
    if (parser.HasOption(L"self-test", false))
        return TestTolvi();
    // Switched on before the import so that its progress is shown. The self-test has already
    // returned by now, so "-verbose" has no effect on it.
    if (parser.HasOption(L"verbose", false))
        GetController<CTolviApplicationController>().SetVerbose(true);

    // Index 0 asks for the first value of each option. Of these four only mvc may be missing; the
    // tests below don't ask for it.
    const WString orm = parser.GetValue(L"orm", 0, false);
    const WString mvc = parser.GetValue(L"mvc", 0, false);
    const WString source = parser.GetValue(L"import-project", 0, false);
    const WString output = parser.GetValue(L"export-image", 0, false);

    // Everything the arguments can be checked for is checked before the import, which takes
    // long on a large application.
    if (!IsGiven(source)) {
        // NotifyError returns 0, so the failing result has to be returned separately here and in
        // the branches below.
        NotifyError(L"Missing `import-project` parameter with directory to your project.");
        return 1;
    }
    if (!IsGiven(orm)) {
        NotifyError(QN_TRANSLATE(L"Missing `orm` argument. Check help for more info."));
        return 1;
    }
    if (!IsGiven(output)) {
        NotifyError(L"Missing `export-image` parameter with path to out image.");
        return 1;
    }
    const Quenta::CFilePath outputPath(output);
    // The extension comes with its dot and is lowered before the comparison: "out.PNG" becomes
    // ".png" and passes, "out.jpg" is refused with ".jpg" in the message. A path without an
    // extension becomes an empty text, so the message can be built from it.
    WString extension = outputPath.GetExtension(true);
    if (extension.IsNull())
        extension = WString(L"");
    extension.MakeLower();
    if (extension != L".png") {
        NotifyError(WString(L"Unsupported image extension `") + extension +
                    L"`. Only png formats are supported");
        return 1;
    }
    CNewProjectSessionController& sessions = GetController<CNewProjectSessionController>();
    // A missing option is passed on as a null pointer, while one given with an empty value is
    // passed as an empty text.
    const wchar_t* const mvcName = mvc.IsNull() ? nullptr : mvc.c_str();
    // Takes the same three arguments as the import below, so keep the two calls in step. No result
    // is read; a refusal can only arrive as an exception.
    sessions.CheckImportArguments(orm.c_str(), mvcName, Quenta::CFilePath(source));
    CheckImageFolder(outputPath);

    boost::shared_ptr<Logic::CTblaProjectSession> session =
        sessions.ImportProjectFromDirectory(orm.c_str(), mvcName, Quenta::CFilePath(source));
    // The checks below dereference the session, so a null one has to leave here.
    if (!session)
        return DisplayHelpText();
    // An image of the banner alone would pass for a model.
    if (!HasMappedClasses(*session)) {
        ReportNoMappedClass(*session, orm, Quenta::CFilePath(source));
        return 1;
    }

    stGenerateDiagramSettings settings = ReadDiagramSettings(parser);
    // The run ends with the export.
    settings.bKeepDiagramUntilExit = true;
    GetController<CDiagramGeneratorController>().GenerateDiagram(session, outputPath, settings);
    // Reached only when the drawing did not throw; after a failure the session is not kept.
    KeepUntilExit(session);
    return 0;
}

stGenerateDiagramSettings
CTolviCommandLineController::ReadDiagramSettings(const Quenta::CCommandLineParser& parser)
{
    stGenerateDiagramSettings settings;
    // The option is worded as a negative and the setting as a positive, hence the negation: with
    // no option given, the border is drawn.
    settings.bBorder = !parser.HasOption(L"without-border", false);
    settings.bCenterHorizontally =
        ToBool(parser.GetValue(L"center-entities-horizontally", 0, false));
    settings.bCenterVertically = ToBool(parser.GetValue(L"center-entities-vertically", 0, false));
    return settings;
}

void CTolviCommandLineController::CheckImageFolder(const Quenta::CFilePath& image)
{
    const std::string path = image.GetNativePath(false);
    const std::string::size_type slash = path.rfind('/');
    // Cuts the folder from the path. "out/a/image.png" gives "out/a", "image.png" has no slash and
    // gives ".", and "/image.png" has its slash at 0, where one character is kept to give "/" and
    // not an empty text.
    const std::string folder =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    // stat follows symbolic links, so a link to a folder passes as a folder. Creating a file in a
    // folder takes both write and search permission, which is why access asks for the two
    // together.
    struct stat info;
    // Stays 0 when the folder is usable and also when it does not exist. In both cases RefusalOf
    // judges the full path, and an empty text from it means no refusal.
    int error = 0;
    if (::stat(folder.c_str(), &info) != 0)
        error = errno == ENOENT ? 0 : errno;
    else if (!S_ISDIR(info.st_mode))
        error = ENOTDIR;
    else if (::access(folder.c_str(), W_OK | X_OK) != 0)
        error = errno;
    // What the image's write would refuse (a folder, a FIFO, a device, a dangling link) is
    // refused before the import, in the same words.
    const std::wstring refusal =
        error != 0 ? String::ConvertToWide(std::strerror(error)).c_str()
                   : Quenta::CReplacingFile::RefusalOf(path);
    if (!refusal.empty())
        QN_THROW(Quenta::exception(false)
                 << Quenta::MakeErrorMessage(L"Can't write image file [%ts]: %ts", image.c_str(),
                                             refusal.c_str()));
}

bool CTolviCommandLineController::HasMappedClasses(const Logic::CTblaProjectSession& session)
{
    // The emptiness test must stand first in the condition below: the count needs the project's
    // id, which an empty result can't give.
    const OrmModel::TSingle<OrmModel::CProject> project = session.GetProject();
    // Counted by the database: loading the import's entities to count them took 0.09 s at 5,000
    // entities.
    return !project.IsEmpty() &&
           OrmModel::FetchRepository<OrmModel::CEntityRepository>(session.GetEntityManager())
                   .GetCountOfProjectEntities(project->GetId()) > 0;
}

void CTolviCommandLineController::ReportNoMappedClass(const Logic::CTblaProjectSession& session,
                                                      const WString& orm,
                                                      const Quenta::CFilePath& directory)
{
    WString message = String::FormatString(
        L"Error: No mapped class was found in [%ts] for the ORM framework [%ts]; no image is "
        L"written.",
        directory.c_str(), orm.c_str());
    // A session may have no script session; the count is then 0 and the sentence about attributes
    // is left out. With a count of 3 the message goes on with "[3] files".
    const Logic::CTblaProjectScriptSession* pScripts = session.GetScriptSession();
    const int attributeFiles = pScripts ? pScripts->GetImportReport().nAttributeFiles : 0;
    if (attributeFiles > 0)
        message += String::FormatString(
            L" [%d] files map their classes with PHP 8 attributes (#[ORM\\Entity], "
            L"#[Entity]), which are not read: map them with doc-block annotations, YAML or XML.",
            attributeFiles);
    // The finished message holds a folder name from the command line, so it is passed as an
    // argument and never as the format.
    QN_TRACEW(Quenta::Debug::TraceTypeError, L"%ls\n", message.c_str());
}

int CTolviCommandLineController::TestTolvi()
{
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls",
              QN_TRANSLATE(L"Generating test models...\n").c_str());
    // If this throws, neither the closing line nor the result 0 is reached.
    GetController<CDiagramGeneratorController>().GenerateTestDiagrams();
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls", QN_TRANSLATE(L"Self test complete.\n").c_str());
    return 0;
}

} // namespace Services
