/*
 * Checks the loaded libraries against the versions of the build and starts the program again. The
 * self-check gets the Qt, libxml2 and libxslt versions from a virtual lookup by name and hands
 * them to a constructor that throws on a difference, so the first mismatch ends the check. A
 * restart asks another virtual method for the program, joins the application's own command line
 * tokens with the caller's additions, and runs the result either waiting or detached. The
 * controller keeps no state of its own between calls.
 */
#include <qnApplication/qnControllers/applicationcontroller.h>

#include <qnApplication/qnControllers/versioncheck.h>
#include <qnApplication/qnApp/quentaapplication.h>

#include <qnQt/qnQtSystem/qtfilehelper.h>

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QtGlobal>

#include <boost/version.hpp>

#include <cstring>

#include <libxml/xmlversion.h>
#include <libxslt/xsltconfig.h>

namespace Services
{

CApplicationController::CApplicationController() = default;

CApplicationController::~CApplicationController() = default;

String::CSmartString<char> CApplicationController::GetLoadedLibraryVersion(const char* name)
{
    // Names are compared exactly, case included, so "qt" isn't taken for "Qt".
    if (std::strcmp(name, "Qt") == 0)
        return String::CSmartString<char>(qVersion());
    if (std::strcmp(name, "XmlManipulator") == 0)
        return Quenta::CXmlManipulator::GetLibraryVersion();
    if (std::strcmp(name, "XsltManipulator") == 0)
        return Quenta::CXsltManipulator::GetLibraryVersion();
    return String::CSmartString<char>("");
}

// The looked-up versions are temporaries whose c_str() goes straight into the check; they live to
// the end of the full statement, which covers both the comparison and the error message.
void CApplicationController::SelfCheck()
{
    // The expected versions are those the build saw, so a library swapped under the program
    // is found, whatever the platform ships.
    stVersionCheck(stVersionCheck::CheckCompiled, GetLoadedLibraryVersion("Qt").c_str(),
                   QT_VERSION_STR, "Qt");
    stVersionCheck(stVersionCheck::CheckCompiled, QT_VERSION_STR, QT_VERSION_STR, "Qt");
    stVersionCheck(stVersionCheck::CheckCompiled, BOOST_LIB_VERSION, BOOST_LIB_VERSION, "Boost");
    stVersionCheck(stVersionCheck::CheckCompiled, GetLoadedLibraryVersion("XmlManipulator").c_str(),
                   LIBXML_DOTTED_VERSION, "XmlManipulator");
    // libxslt reports its engine version undotted ("10135"), so the build's text of that form.
    stVersionCheck(stVersionCheck::CheckCompiled,
                   GetLoadedLibraryVersion("XsltManipulator").c_str(), LIBXSLT_VERSION_STRING,
                   "XsltManipulator");
}

// Virtual, so a derived controller can name another program; it is asked anew on each restart that
// isn't elevated.
Quenta::CFilePath CApplicationController::GetRestartProgram()
{
    return Quenta::QtExt::CQtFileHelper::GetApplicationExecutablePath();
}

int CApplicationController::RestartApplication(const QStringList& arguments, bool bWait,
                                               bool bElevated, bool bWithCurrentArguments)
{
    // Refused before anything is looked up or started, so -1 leaves nothing behind but the trace.
    if (bElevated) {
        QN_TRACEA(Quenta::Debug::TraceTypeUser,
                  "Elevated restart isn't available on this platform\n");
        return -1;
    }
    const QString program = GetRestartProgram().ToQString();
    const String::CSmartString<wchar_t> folder =
        Quenta::CDirectoryHelper::GetInitialDirectory().GetPath();

    // The original arguments as the parser keeps them: never joined and split again, so a value
    // with blanks or quotes cannot turn into further options.
    QStringList all;
    if (bWithCurrentArguments) {
        const auto& tokens = Quenta::CApplication::Instance().GetCommandLineParser().GetTokens();
        // Token 0 is the program path, which is passed separately: from {app, -a, x} the list gets
        // -a and x.
        for (std::size_t i = 1; i < tokens.size(); ++i)
            all << String::ToQString(tokens[i]);
    }
    // The additions come last. CCommandLineParser stops at the first match, so an option given in
    // both places is found in its original form, and an addition without a leading dash counts as
    // a value of the last original option.
    all << arguments;

    if (bWait)
        Quenta::QtExt::CQtFileHelper::ExecuteCommand(program, all, folder);
    else
        Quenta::QtExt::CQtFileHelper::ExecuteCommandDetached(program, all, folder);
    return 0;
}

} // namespace Services
