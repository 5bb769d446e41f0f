// The usage text and the argument errors of the command line: they need only the translations
// and the application's identity, so the usage run links them without the rest of the controller.
#include <Controllers/Application/tolvicommandlinecontroller.h>

#include <Controllers/Application/tolvicommandlineoptions.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnServices/controller/applicationaccess.h>
#include <qnCore/qnTranslation/translation.h>

#include <cwchar>
#include <cwctype>
#include <iterator>
#include <string>
#include <vector>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

// The help text; a null line stands for the lines of a group of options (kGroupLines), the
// last null for the product's web page.
const wchar_t* const kHelpLines[] = {
    L"\n",
    L"Usage: tolvi input_command output_command modifiers\n",
    L"       tolvi other_command\n",
    L"\n",
    L"List of input commands: \n",
    nullptr,
    L"\n",
    L"List of output commands: \n",
    nullptr,
    L"\n",
    L"Modifiers: \n",
    nullptr,
    L"\n",
    L"Other commands: \n",
    nullptr,
    L"\n",
    L"List of supported ORM and MVC frameworks: \n",
    L"ORM frameworks     :  ['doctrine','doctrine2','cakephp','propel']\n",
    L"MVC frameworks     :  ['symfony','symfony2','zend','other']\n",
    L"\n",
    nullptr,
    L"---------------------------------------------------------------\n",
    L"Example of usage: \n",
    L"\n",
    L"Import doctrine project and export it to image without border: \n",
    L"tolvi -import-project project/path/Test -orm Doctrine -export-image image/path/output.png "
    L"-without-border \n ",
    L"\n",
};

// The groups of the options' lines, in the order of the nulls in kHelpLines.
const EOptionHelpGroup kGroupLines[] = {EOptionHelpGroup::Input, EOptionHelpGroup::Output,
                                        EOptionHelpGroup::Modifier, EOptionHelpGroup::Other};

void TraceHelpLine(const WString& text)
{
    if (!text.IsEmpty())
        QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ls", text.c_str());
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

int CTolviCommandLineController::DisplayHelpText()
{
    std::size_t group = 0;
    for (const wchar_t* line : kHelpLines) {
        if (line != nullptr) {
            TraceHelpLine(QN_TRANSLATE(line));
        } else if (group < std::size(kGroupLines)) {
            for (const stCommandLineOption* option = CTolviCommandLineOptions::Begin();
                 option != CTolviCommandLineOptions::End(); ++option) {
                if (option->group == kGroupLines[group] && option->help != nullptr)
                    TraceHelpLine(QN_TRANSLATE(option->help));
            }
            ++group;
        } else {
            TraceHelpLine(WebPageLine());
        }
    }
    return 0;
}

int CTolviCommandLineController::NotifyError(WString message)
{
    const wchar_t* const source = L"Error: %ts\n";
    const WString format = SafeFormat(QN_TRANSLATE(source), source);
    // On standard error, as console programs report what stops them.
    QN_TRACEW(Quenta::Debug::TraceTypeError, format.c_str(), message.c_str());
    return 0;
}

} // namespace Services
