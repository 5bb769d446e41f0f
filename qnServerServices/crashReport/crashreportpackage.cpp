#include <qnServerServices/crashReport/crashreportpackage.h>

#include <qnServerServices/crashReport/icrashreportcommunicationproxy.h>
#include <qnServerServices/fileStorage/filestorageclient.h>
#include <qnServerServices/fileStorage/ifilestoragecommunicationproxy.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/temporarydirectory.h>
#include <qnCore/qnString/Utils/joinstrings.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnZipManipulator/zipmanipulator.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cwctype>
#include <exception>
#include <memory>
#include <set>
#include <string>

namespace Quenta {

namespace {

typedef CCrashReportPackage::TString TString;

bool HasControlCharacters(const wchar_t* text)
{
    for (; text && *text; ++text) {
        if (*text < 0x20 || *text == 0x7f)
            return true;
    }
    return false;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

bool IsDumpName(const std::wstring& name)
{
    if (name.size() != 40 || name.compare(36, 4, L".dmp") != 0)
        return false;
    for (std::size_t i = 0; i < 36; ++i) {
        const bool bDash = i == 8 || i == 13 || i == 18 || i == 23;
        if (bDash ? name[i] != L'-' : !std::iswxdigit(name[i]))
            return false;
    }
    return true;
}

// "YYYYMMDD-HHMMSS" at the start of a log file's name, or empty.
std::wstring RunStamp(const CFilePath& file)
{
    const std::wstring name = file.GetFileName().c_str();
    if (name.size() < 19)
        return std::wstring();
    for (std::size_t i = 0; i < 15; ++i) {
        if (i == 8 ? name[i] != L'-' : !std::iswdigit(name[i]))
            return std::wstring();
    }
    const std::wstring rest = name.substr(15);
    if (rest != L".log" && !(rest.size() > 5 && rest[0] == L'-' &&
                             rest.compare(rest.size() - 4, 4, L".log") == 0))
        return std::wstring();
    return name.substr(0, 15);
}

// Every failure of a send is a framework exception, which the reporter reports.
std::unique_ptr<CTemporaryDirectory> MakeSendFolder()
{
    try {
        return std::unique_ptr<CTemporaryDirectory>(new CTemporaryDirectory(TString(L"crash-report")));
    } catch (const Quenta::exception&) {
        throw;
    } catch (const std::exception& e) {
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     L"Can't create the folder for the crash report archives: %ts",
                     String::ConvertToWideLenient(e.what()).c_str()));
    }
}

QString Canonical(const CFilePath& folder)
{
    return QFileInfo(folder.ToQString()).canonicalFilePath();
}

} // namespace

CCrashReportPackage::CCrashReportPackage(
    ServerServices::ICrashReportCommunicationProxy* pCrashReportProxy,
    ServerServices::IFileStorageCommunicationProxy* pFileStorageProxy)
    : strEmail(L""), strAlternativeEmail(L""), strDescription(L""),
      m_pCrashReportProxy(pCrashReportProxy), m_pFileStorageProxy(pFileStorageProxy),
      m_strApplicationCode(L""), m_strVersion(L""), m_pSendFolder(nullptr)
{
}

CCrashReportPackage::~CCrashReportPackage() {}

bool CCrashReportPackage::SetEmail(const TString& email)
{
    if (!email.IsNull() && HasControlCharacters(email.c_str()))
        return false;
    strEmail = email.IsNull() ? TString(L"") : email;
    return true;
}

void CCrashReportPackage::SetApplicationInfo(const TString& code, const TString& version)
{
    m_strApplicationCode = code;
    m_strVersion = version;
}

void CCrashReportPackage::SetCrashReportsFolder(const CFilePath& folder)
{
    m_crashReportsFolder = folder;
}

bool CCrashReportPackage::AddFile(CFilePath path, TenmAttachmentType type)
{
    if (!CFileHelper::FileExists(path))
        return false;
    m_attachments.push_back(stCrashReportAttachment{path, type, true});
    return true;
}

bool CCrashReportPackage::AddDumpDirectoryFiles(CFilePath directory)
{
    if (!CDirectoryHelper::DirectoryExists(directory))
        return false;
    // Whatever is given on the command line, only the handler's own folder is sent and emptied.
    const QString canonical = Canonical(directory);
    if (m_crashReportsFolder.IsEmpty() || canonical.isEmpty() ||
        QFileInfo(m_crashReportsFolder.ToQString()).isSymLink() ||
        canonical != Canonical(m_crashReportsFolder)) {
        QN_TRACEW(Debug::TraceTypeLog, L"CrashReport: dump folder refused [%ts]\n",
                  directory.c_str());
        return false;
    }
    const QDir folder(canonical);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const std::wstring name = entry.fileName().toStdWString();
        TenmAttachmentType type;
        if (StartsWith(name, L"screenshot-"))
            type = AttachmentScreen;
        else if (StartsWith(name, L"app-state-"))
            type = AttachmentAppState;
        else if (IsDumpName(name))
            type = AttachmentDump;
        else
            continue;
        m_attachments.push_back(
            stCrashReportAttachment{CFilePath(entry.absoluteFilePath()), type, true});
    }
    return true;
}

std::list<CFilePath> CCrashReportPackage::SelectCrashedRunLogs(const std::list<CFilePath>& logFiles,
                                                               const TString& ownStamp)
{
    const std::wstring own = ownStamp.IsNull() ? std::wstring() : std::wstring(ownStamp.c_str());
    std::wstring newest;
    for (const CFilePath& file : logFiles) {
        const std::wstring stamp = RunStamp(file);
        if (!stamp.empty() && stamp != own && stamp > newest)
            newest = stamp;
    }
    std::list<CFilePath> selected;
    if (newest.empty())
        return selected;
    for (const CFilePath& file : logFiles) {
        if (RunStamp(file) == newest)
            selected.push_back(file);
    }
    return selected;
}

bool CCrashReportPackage::AddLogFiles()
{
    std::list<CFilePath> files;
    TString ownStamp(L"");
    try {
        CApplication& application = CApplication::Instance();
        files = application.CollectLogFiles();
        ownStamp = application.GetLogStamp();
    } catch (const Quenta::exception&) {
        return true;
    }
    for (const CFilePath& file : SelectCrashedRunLogs(files, ownStamp))
        m_attachments.push_back(stCrashReportAttachment{file, AttachmentLog, true});
    return true;
}

bool CCrashReportPackage::ExcludeFile(CFilePath path)
{
    for (stCrashReportAttachment& attachment : m_attachments) {
        if (attachment.path == path)
            attachment.bIncluded = false;
    }
    return true;
}

void CCrashReportPackage::SetKindIncluded(TenmAttachmentType type, bool bIncluded)
{
    for (stCrashReportAttachment& attachment : m_attachments) {
        if (attachment.type == type)
            attachment.bIncluded = bIncluded;
    }
}

TString CCrashReportPackage::GetAttachmentKindName(int type)
{
    switch (type) {
    case AttachmentDump:
        return TString(L"dump");
    case AttachmentAppState:
        return TString(L"appstate");
    case AttachmentLog:
        return TString(L"log");
    case AttachmentProject:
        return TString(L"project");
    case AttachmentScreen:
        return TString(L"screen");
    case AttachmentOther:
        return TString(L"other");
    default:
        return TString(L"unknown");
    }
}

TString CCrashReportPackage::SendReport()
{
    // Archives are written in a folder of this send only, never by fixed names in /tmp.
    std::unique_ptr<CTemporaryDirectory> folder = MakeSendFolder();
    m_pSendFolder = folder.get();
    std::list<TString> uuids;
    try {
        UploadAttachments(uuids);
    } catch (...) {
        m_pSendFolder = nullptr;
        throw;
    }
    m_pSendFolder = nullptr;
    const TString message = String::FormatString(L"email: %ts\nalternative email: %ts\n",
                                                 strEmail.c_str(), strAlternativeEmail.c_str()) +
                            strDescription;
    const TString joined = String::JoinStrings(uuids, L",");
    return m_pCrashReportProxy->UploadReportToServer(m_strApplicationCode, m_strVersion, message,
                                                     joined);
}

void CCrashReportPackage::UploadAttachments(std::list<TString>& uuids)
{
    const TenmAttachmentType archived[] = {AttachmentProject, AttachmentScreen, AttachmentLog,
                                           AttachmentUnknown, AttachmentOther};
    for (TenmAttachmentType type : archived)
        UploadAttachmentsOfKind(uuids, type, true);
    UploadAttachmentsOfKind(uuids, AttachmentDump, false);
    UploadAttachmentsOfKind(uuids, AttachmentAppState, true);
}

void CCrashReportPackage::UploadAttachmentsOfKind(std::list<TString>& uuids,
                                                  TenmAttachmentType type, bool bAsArchive)
{
    std::set<CFilePath> paths;
    for (const stCrashReportAttachment& attachment : m_attachments) {
        if (attachment.bIncluded && attachment.type == type &&
            CFileHelper::FileExists(attachment.path))
            paths.insert(attachment.path);
    }
    if (paths.empty())
        return;
    ServerServices::CFileStorageClient client(m_pFileStorageProxy);
    if (!bAsArchive) {
        for (const CFilePath& path : paths)
            uuids.push_back(client.UploadFile(path, true));
        return;
    }
    std::unique_ptr<CTemporaryDirectory> ownFolder;
    if (!m_pSendFolder)
        ownFolder = MakeSendFolder();
    const CFilePath folder =
        m_pSendFolder ? m_pSendFolder->GetDirectoryPath() : ownFolder->GetDirectoryPath();
    const TString name = GetAttachmentKindName(type) + L".zip";
    const CFilePath archive = CombinePathWithName(folder, name.c_str());
    if (folder.IsEmpty() || !CZipManipulator::CreateZipArchive(archive, paths))
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     L"Can't write the crash report archive [%ts]", archive.c_str()));
    uuids.push_back(client.UploadFile(archive, true));
    CFileHelper::DeleteFileW(archive, false);
}

void CCrashReportPackage::DeleteTemporaryFiles()
{
    for (const stCrashReportAttachment& attachment : m_attachments) {
        if (attachment.type != AttachmentDump && attachment.type != AttachmentAppState &&
            attachment.type != AttachmentLog && attachment.type != AttachmentScreen)
            continue;
        try {
            CFileHelper::DeleteFileW(attachment.path, false);
        } catch (...) {
            // The next file still goes.
        }
    }
}

} // namespace Quenta
