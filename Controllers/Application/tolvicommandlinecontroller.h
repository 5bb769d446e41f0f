// Carries out the product's command line: help, self-test, verbose progress, import and export.
#pragma once

#include <Controllers/DiagramGenerator/generatediagramsettings.h>

#include <qnApplication/qnControllers/applicationcontroller.h>

#include <qnCore/qnString/smartstring.h>

namespace Logic
{
class CTblaProjectSession;
} // namespace Logic

namespace Quenta
{
class CCommandLineParser;
class CFilePath;
} // namespace Quenta

namespace Services
{

class CTolviCommandLineController : public CApplicationController
{
public:
    CTolviCommandLineController();
    ~CTolviCommandLineController() override;

    // 0 for the help text and a finished self-test or export, 1 for an argument error, found
    // before the import; what the import and the drawing refuse is thrown.
    int ProceedCommandLine(Quenta::CCommandLineParser& parser);
    // The 31 lines of the help text; 0. It needs no controller: the usage run calls it alone.
    static int DisplayHelpText();
    // "Error: %ts\n" with the message; 0.
    static int NotifyError(String::CSmartString<wchar_t> message);
    // Draws the test diagram twice; 0.
    int TestTolvi();
    // The export's options: the border unless "without-border", and the two centring options
    // when their value reads as true.
    static stGenerateDiagramSettings ReadDiagramSettings(const Quenta::CCommandLineParser& parser);

    // Fails with "Can't write image file [%ts]: " and the system's reason when the image's folder
    // is missing, no folder or can't be written, or the image's path is a folder.
    static void CheckImageFolder(const Quenta::CFilePath& image);

private:
    // Whether the import gave the project at least one entity.
    static bool HasMappedClasses(const Logic::CTblaProjectSession& session);
    // The one message of an import that found nothing, on standard error: the folder, the ORM
    // and, when the scan saw them, the PHP 8 attributes that are not read.
    static void ReportNoMappedClass(const Logic::CTblaProjectSession& session,
                                    const String::CSmartString<wchar_t>& orm,
                                    const Quenta::CFilePath& directory);
};

} // namespace Services
