#include <qnPlugins/CrashHandler/Logic/crashhandler.h>

namespace Quenta
{

class CrashHandlerPrivate
{
public:
    bool bInstalled = false;
    CFilePath reporterApplication;
    CFilePath dumpDirectory;
    std::vector<CrashHandler::stReportFile> reportFiles;
};

CrashHandler& CrashHandler::Instance()
{
    static CrashHandler handler;
    return handler;
}

CrashHandler::CrashHandler() : m_pPrivate(new CrashHandlerPrivate) {}

CrashHandler::~CrashHandler()
{
    delete m_pPrivate;
}

void CrashHandler::InitCrashHandler(const CFilePath& reporterApplication,
                                    const CFilePath& dumpDirectory)
{
    if (m_pPrivate->bInstalled)
        return;
    m_pPrivate->reporterApplication = reporterApplication;
    m_pPrivate->dumpDirectory = dumpDirectory;
    m_pPrivate->bInstalled = true;
}

bool CrashHandler::IsInstalled() const
{
    return m_pPrivate->bInstalled;
}

void CrashHandler::AddReportFile(const CFilePath& path, int kind)
{
    if (!m_pPrivate->bInstalled)
        return;
    for (const stReportFile& file : m_pPrivate->reportFiles) {
        if (file.path == path)
            return;
    }
    m_pPrivate->reportFiles.push_back(stReportFile{path, kind});
}

const std::vector<CrashHandler::stReportFile>& CrashHandler::GetReportFiles() const
{
    return m_pPrivate->reportFiles;
}

} // namespace Quenta
