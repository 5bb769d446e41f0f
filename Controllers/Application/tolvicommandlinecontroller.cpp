#include <Controllers/Application/tolvicommandlinecontroller.h>

#include <Controllers/Application/tolviapplicationcontroller.h>
#include <Controllers/DiagramGenerator/diagramgeneratorcontroller.h>
#include <Controllers/ProjectSession/newprojectsessioncontroller.h>

#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>
#include <Logic/tblaProjectSession/tblaprojectsession.h>

#include <OrmModel/projectModel/project.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/commandlineparser.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnServices/controller/applicationaccess.h>
#include <qnCore/qnTranslation/translation.h>

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

const wchar_t* const kHelpLines[] = {
    L"\n",
    L"Usage: tolvi input_command output_command modifiers\n",
    L"       tolvi other_command\n",
    L"\n",
    L"List of input commands: \n",
    L"-import-project ARG: import application model from ARG directory\n",
    L"  -orm ARG         : ORM framework used in project\n",
    L"  [-mvc ARG]       : MVC framework used in project (optional)\n",
    L"\n",
    L"List of output commands: \n",
    L"-export-image      : exports imported data to image\n",
    L"  [-without-border]: exports image without border (optional)\n",
    L"\n",
    L"Modifiers: \n",
    L"-verbose           : display more detailed info about progress\n",
    L"\n",
    L"Other commands: \n",
    L"-help              : display this help text\n",
    L"-self-test         : validate tovli functions (generates test models)\n",
    L"\n",
    L"List of supported ORM and MVC frameworks: \n",
    L"ORM frameworks     :  ['doctrine','doctrine2','cakephp','propel']\n",
    L"MVC frameworks     :  ['symfony','symfony2','zend','other']\n",
    L"\n",
    nullptr, // the product's web page
    L"---------------------------------------------------------------\n",
    L"Example of usage: \n",
    L"\n",
    L"Import doctrine project and export it to image without border: \n",
    L"tolvi -import-project project/path/Test -orm Doctrine -export-image image/path/output.png "
    L"-without-border \n ",
    L"\n",
};

bool IsGiven(const WString& text)
{
    return !text.IsNull() && !text.IsEmpty();
}

bool ToBool(const WString& text)
{
    return IsGiven(text) && text.ToBool();
}

// The conversions of a printf format in order ("%%" is none).
std::vector<std::wstring> Conversions(const wchar_t* format)
{
    std::vector<std::wstring> found;
    for (const wchar_t* p = format; p != nullptr && *p != L'\0'; ++p) {
        if (*p != L'%')
            continue;
        const wchar_t* start = p++;
        while (*p != L'\0' && !std::iswalpha(*p) && *p != L'%')
            ++p;
        if (*p == L'\0')
            break;
        if (*p == L'%' && p == start + 1)
            continue;
        // Length modifiers and "t" before a conversion letter belong to it.
        while (*p != L'\0' && std::wcschr(L"hlLqjzt", *p) != nullptr && p[1] != L'\0' &&
               std::iswalpha(p[1]))
            ++p;
        found.emplace_back(start, p + 1);
    }
    return found;
}

// A translation becomes a format only when it asks for exactly the source's arguments.
WString SafeFormat(const WString& translated, const wchar_t* source)
{
    if (Conversions(translated.c_str()) == Conversions(source))
        return translated;
    return WString(source);
}

// Empty when no address is configured: the line is left out then.
WString WebPageLine()
{
    WString address(L"https://www.quenta.org/");
    if (Quenta::IApplicationAccess::HasInstance()) {
        if (auto* pApplication =
                dynamic_cast<Quenta::CApplication*>(&Quenta::IApplicationAccess::Instance()))
            address = pApplication->GetWebUrl(WString(L"help"));
    }
    if (address.IsNullOrEmpty())
        return WString(L"");
    return QN_TRANSLATE(L"More information about tolvi: ") + address + L"\n";
}

} // namespace

CTolviCommandLineController::CTolviCommandLineController() = default;

CTolviCommandLineController::~CTolviCommandLineController() = default;

int CTolviCommandLineController::ProceedCommandLine(Quenta::CCommandLineParser& parser)
{
    if (parser.HasOption(L"help", false))
        return DisplayHelpText();
    if (parser.GetArgumentCount() <= 0)
        return DisplayHelpText();
    if (parser.HasOption(L"self-test", false))
        return TestTolvi();
    if (parser.HasOption(L"verbose", false))
        GetController<CTolviApplicationController>().SetVerbose(true);

    const WString orm = parser.GetValue(L"orm", 0, false);
    const WString mvc = parser.GetValue(L"mvc", 0, false);
    const WString source = parser.GetValue(L"import-project", 0, false);
    const WString output = parser.GetValue(L"export-image", 0, false);

    if (!IsGiven(source)) {
        NotifyError(L"Missing `import-project` parameter with directory to your project.");
        return 1;
    }
    if (!IsGiven(orm)) {
        NotifyError(QN_TRANSLATE(L"Missing `orm` argument. Check help for more info."));
        return 1;
    }
    boost::shared_ptr<Logic::CTblaProjectSession> session =
        GetController<CNewProjectSessionController>().ImportProjectFromDirectory(
            orm.c_str(), mvc.IsNull() ? nullptr : mvc.c_str(), Quenta::CFilePath(source));
    if (!IsGiven(output)) {
        NotifyError(L"Missing `export-image` parameter with path to out image.");
        return 1;
    }
    if (!session)
        return DisplayHelpText();
    // An image of the banner alone would pass for a model.
    if (!HasMappedClasses(*session)) {
        ReportNoMappedClass(*session, orm, Quenta::CFilePath(source));
        return 1;
    }

    const Quenta::CFilePath outputPath(output);
    WString extension = outputPath.GetExtension(true);
    if (extension.IsNull())
        extension = WString(L"");
    extension.MakeLower();
    if (extension != L".png") {
        NotifyError(WString(L"Unsupported image extension `") + extension +
                    L"`. Only png formats are supported");
        return 1;
    }

    stGenerateDiagramSettings settings = ReadDiagramSettings(parser);
    // The run ends with the export.
    settings.bKeepDiagramUntilExit = true;
    GetController<CDiagramGeneratorController>().GenerateDiagram(session, outputPath, settings);
    return 0;
}

stGenerateDiagramSettings
CTolviCommandLineController::ReadDiagramSettings(const Quenta::CCommandLineParser& parser)
{
    stGenerateDiagramSettings settings;
    settings.bBorder = !parser.HasOption(L"without-border", false);
    settings.bCenterHorizontally =
        ToBool(parser.GetValue(L"center-entities-horizontally", 0, false));
    settings.bCenterVertically = ToBool(parser.GetValue(L"center-entities-vertically", 0, false));
    return settings;
}

int CTolviCommandLineController::DisplayHelpText()
{
    for (const wchar_t* line : kHelpLines) {
        const WString text = line != nullptr ? QN_TRANSLATE(line) : WebPageLine();
        if (text.IsEmpty())
            continue;
        QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls", text.c_str());
    }
    return 0;
}

int CTolviCommandLineController::NotifyError(WString message)
{
    const wchar_t* const source = L"Error: %ts\n";
    const WString format = SafeFormat(QN_TRANSLATE(source), source);
    QN_TRACEW(Quenta::Debug::TraceTypeUser, format.c_str(), message.c_str());
    return 0;
}

bool CTolviCommandLineController::HasMappedClasses(const Logic::CTblaProjectSession& session)
{
    const OrmModel::TSingle<OrmModel::CProject> project = session.GetProject();
    // From the database: the import's entities need not be loaded into the project object.
    return !project.IsEmpty() && project->GetEntities(true).GetCount() > 0;
}

void CTolviCommandLineController::ReportNoMappedClass(const Logic::CTblaProjectSession& session,
                                                      const WString& orm,
                                                      const Quenta::CFilePath& directory)
{
    WString message = String::FormatString(
        L"Error: No mapped class was found in [%ts] for the ORM framework [%ts]; no image is "
        L"written.",
        directory.c_str(), orm.c_str());
    const Logic::CTblaProjectScriptSession* pScripts = session.GetScriptSession();
    const int attributeFiles = pScripts ? pScripts->GetImportReport().nAttributeFiles : 0;
    if (attributeFiles > 0)
        message += String::FormatString(
            L" [%d] files map their classes with PHP 8 attributes (#[ORM\\Entity], "
            L"#[Entity]), which are not read: map them with doc-block annotations, YAML or XML.",
            attributeFiles);
    QN_TRACEW(Quenta::Debug::TraceTypeError, L"%ls\n", message.c_str());
}

int CTolviCommandLineController::TestTolvi()
{
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls",
              QN_TRANSLATE(L"Generating test models...\n").c_str());
    GetController<CDiagramGeneratorController>().GenerateTestDiagrams();
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls", QN_TRANSLATE(L"Self test complete.\n").c_str());
    return 0;
}

} // namespace Services
