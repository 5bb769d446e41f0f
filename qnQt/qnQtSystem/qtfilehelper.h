// Operating-system services taken from Qt: standard folders, the executable's path, process starts,
// file-dialog filters and file permissions.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <list>

namespace Quenta {
namespace QtExt {

class CQtFileHelper
{
public:
    typedef String::CSmartString<wchar_t> TString;

    static CFilePath GetDocumentsLocation();
    static CFilePath GetDesktopLocation();
    static CFilePath GetTempLocation();
    // The per-user data folder with a trailing separator; the caller appends its own folder.
    static CFilePath GetDataLocation(bool bRoaming);
    static CFilePath GetApplicationFilePath();
    static CFilePath GetApplicationExecutablePath();
    static CFilePath GetApplicationDirectory();

    static bool OpenUrl(const TString& url);
    // 0 when the program started, -1 when it did not; an elevated verb ("runas") is refused.
    static int ShellExecuteAndWait(const QString& file, const QString& verb,
                                   const QStringList& parameters, bool bShow, bool bWait);
    // Runs the program and returns its standard output; waits for its end.
    static String::CSmartString<char> ExecuteCommand(const QString& program,
                                                     const QStringList& arguments,
                                                     const TString& workingDirectory);
    static void ExecuteCommandDetached(const QString& program, const QStringList& arguments,
                                       const TString& workingDirectory);
    static void SetFilePermissions(const CFilePath& path, int owner, int group, int others);

    static std::list<TString> GetFilterExtensions(const TString& filter);
    static bool HasFilterExtension(const CFilePath& path, const std::list<TString>& extensions);
    static bool MatchesFilter(const CFilePath& path, const TString& filter);
    static CFilePath EnsureFilterExtension(const CFilePath& path, const TString& filter,
                                           bool bKeepExistingExtension);
};

} // namespace QtExt
} // namespace Quenta
