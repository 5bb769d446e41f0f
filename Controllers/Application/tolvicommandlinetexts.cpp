// The usage text and the argument errors of the command line: they need only the translations
// and the application's identity, so the usage run links them without the rest of the controller.
#include <Controllers/Application/tolvicommandlinecontroller.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/trace.h>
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

} // namespace Services
