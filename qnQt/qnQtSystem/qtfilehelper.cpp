#include <qnQt/qnQtSystem/qtfilehelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>

#include <string>

namespace Quenta {
namespace QtExt {

namespace {

const int kStartTimeoutMs = 30000;

CFilePath Location(QStandardPaths::StandardLocation location)
{
    return CFilePath(QStandardPaths::writableLocation(location));
}

QString JoinedForMessage(const QString& program, const QStringList& arguments)
{
    QStringList all;
    all << program << arguments;
    return all.join(QLatin1Char(' '));
}

} // namespace

CFilePath CQtFileHelper::GetDocumentsLocation()
{
    return Location(QStandardPaths::DocumentsLocation);
}

CFilePath CQtFileHelper::GetDesktopLocation()
{
    return Location(QStandardPaths::DesktopLocation);
}

CFilePath CQtFileHelper::GetTempLocation()
{
    return Location(QStandardPaths::TempLocation);
}

CFilePath CQtFileHelper::GetDataLocation(bool /*bRoaming*/)
{
    // Linux has no roaming profile; the generic data folder is the parent of every
    // application's own folder, so nothing is cut from it.
    QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!location.endsWith(QLatin1Char('/')))
        location += QLatin1Char('/');
    return CFilePath(location);
}

CFilePath CQtFileHelper::GetApplicationFilePath()
{
    return CFilePath(QCoreApplication::applicationFilePath());
}

CFilePath CQtFileHelper::GetApplicationExecutablePath()
{
    return GetApplicationFilePath();
}

CFilePath CQtFileHelper::GetApplicationDirectory()
{
    return GetApplicationFilePath().GetParentPath();
}

int CQtFileHelper::ShellExecuteAndWait(const QString& file, const QString& verb,
                                       const QStringList& parameters, bool /*bShow*/, bool bWait)
{
    if (verb.compare(QLatin1String("runas"), Qt::CaseInsensitive) == 0) {
        QN_TRACEW(Quenta::Debug::TraceTypeLog,
                  L"Can't start [%ls] elevated: elevation is not supported on this platform\n",
                  String::FromQString(file).c_str());
        return -1;
    }
    if (!bWait)
        return QProcess::startDetached(file, parameters) ? 0 : -1;

    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(file, parameters, QIODevice::ReadOnly);
    if (!process.waitForStarted(kStartTimeoutMs))
        return -1;
    process.waitForFinished(-1);
    return 0;
}

String::CSmartString<char> CQtFileHelper::ExecuteCommand(const QString& program,
                                                         const QStringList& arguments,
                                                         const TString& workingDirectory)
{
    QProcess process;
    if (!workingDirectory.IsNullOrEmpty())
        process.setWorkingDirectory(String::ToQString(workingDirectory));
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(kStartTimeoutMs)) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't start task [%ls]\n",
                     String::FromQString(JoinedForMessage(program, arguments)).c_str()));
    }
    process.closeWriteChannel();
    while (!process.waitForFinished(kStartTimeoutMs) && process.state() != QProcess::NotRunning) {
    }
    const QByteArray output = process.readAllStandardOutput();
    const int length = static_cast<int>(qstrnlen(output.constData(), uint(output.size())));
    return String::CSmartString<char>(output.constData(), length);
}

void CQtFileHelper::ExecuteCommandDetached(const QString& program, const QStringList& arguments,
                                           const TString& workingDirectory)
{
    CFilePath programPath(program);
    const bool hasFolder = !workingDirectory.IsNullOrEmpty();
    if (!programPath.IsAbsolute() && hasFolder)
        programPath = CFilePath(workingDirectory.c_str(), programPath.c_str());
    const CFilePath folder = hasFolder ? CFilePath(workingDirectory) : programPath.GetParentPath();

    qint64 pid = 0;
    const bool started =
        QProcess::startDetached(programPath.ToQString(), arguments, folder.ToQString(), &pid);
    if (!started || pid == 0) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't execute command [%ls] in directory [%ls]. pid=%lld",
                     programPath.c_str(), folder.c_str(), static_cast<long long>(pid)));
    }
}

void CQtFileHelper::SetFilePermissions(const CFilePath& path, int owner, int group, int others)
{
    if (!Quenta::CFileHelper::FileExists(path))
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find file [%ls]", path.c_str()));
    QFile::Permissions set;
    if (owner & 1)
        set |= QFile::ExeOwner;
    if (owner & 2)
        set |= QFile::WriteOwner;
    if (owner & 4)
        set |= QFile::ReadOwner;
    if (group & 1)
        set |= QFile::ExeGroup;
    if (group & 2)
        set |= QFile::WriteGroup;
    if (group & 4)
        set |= QFile::ReadGroup;
    if (others & 1)
        set |= QFile::ExeOther;
    if (others & 2)
        set |= QFile::WriteOther;
    if (others & 4)
        set |= QFile::ReadOther;
    QFile::setPermissions(path.ToQString(), set);
}

std::list<CQtFileHelper::TString> CQtFileHelper::GetFilterExtensions(const TString& filter)
{
    std::wstring text = filter.IsNull() ? std::wstring() : std::wstring(filter.c_str());
    const std::wstring::size_type open = text.find(L'(');
    if (open != std::wstring::npos)
        text = text.substr(open + 1);
    const std::wstring::size_type close = text.rfind(L')');
    if (close != std::wstring::npos)
        text = text.substr(0, close);

    std::list<TString> result;
    while (!text.empty()) {
        const std::wstring::size_type blank = text.find(L' ');
        std::wstring token = blank == std::wstring::npos ? text : text.substr(0, blank);
        text = blank == std::wstring::npos ? std::wstring() : text.substr(blank + 1);
        if (token.empty())
            continue;
        if (token[0] == L'*')
            token.erase(0, 1);
        if (token != L".*")
            result.push_back(TString(token.c_str()));
    }
    return result;
}

bool CQtFileHelper::HasFilterExtension(const CFilePath& path, const std::list<TString>& extensions)
{
    const std::wstring name = path.GetFileName().c_str();
    for (const TString& extension : extensions) {
        const std::wstring ext = extension.IsNull() ? std::wstring() : extension.c_str();
        if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            return true;
    }
    return false;
}

bool CQtFileHelper::MatchesFilter(const CFilePath& path, const TString& filter)
{
    return HasFilterExtension(path, GetFilterExtensions(filter));
}

CFilePath CQtFileHelper::EnsureFilterExtension(const CFilePath& path, const TString& filter,
                                               bool bKeepExistingExtension)
{
    const std::list<TString> extensions = GetFilterExtensions(filter);
    if (HasFilterExtension(path, extensions))
        return path;
    if (bKeepExistingExtension && !path.GetExtension(true).IsNullOrEmpty())
        return path;
    if (extensions.empty())
        return path;
    CFilePath result(path);
    result.AppendText(extensions.front().c_str());
    return result;
}

} // namespace QtExt
} // namespace Quenta
