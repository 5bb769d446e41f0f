// One crash report being put together and sent: dumps, screenshots, application-state files,
// the crashed run's logs and project files, zipped by kind, uploaded to the file-storage service
// and registered once with the crash-report service.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <list>
#include <vector>

namespace Quenta {

class CTemporaryDirectory;

namespace ServerServices {
class ICrashReportCommunicationProxy;
class IFileStorageCommunicationProxy;
} // namespace ServerServices

class CCrashReportPackage
{
public:
    typedef String::CSmartString<wchar_t> TString;

    enum TenmAttachmentType
    {
        AttachmentDump = 0,
        AttachmentAppState = 1,
        AttachmentLog = 2,
        AttachmentProject = 3,
        AttachmentScreen = 4,
        AttachmentUnknown = 5,
        AttachmentOther = 6
    };

    struct stCrashReportAttachment
    {
        CFilePath path;
        TenmAttachmentType type;
        bool bIncluded;
    };

    // Neither proxy is owned; both must outlive the package.
    CCrashReportPackage(ServerServices::ICrashReportCommunicationProxy* pCrashReportProxy,
                        ServerServices::IFileStorageCommunicationProxy* pFileStorageProxy);
    ~CCrashReportPackage();
    CCrashReportPackage(const CCrashReportPackage&) = delete;
    CCrashReportPackage& operator=(const CCrashReportPackage&) = delete;

    // False (and nothing stored) when the address holds control characters.
    bool SetEmail(const TString& email);
    void SetApplicationInfo(const TString& code, const TString& version);
    // The only folder AddDumpDirectoryFiles accepts (the crash handler's "CrashReports").
    void SetCrashReportsFolder(const CFilePath& folder);

    // False when the file does not exist.
    bool AddFile(CFilePath path, TenmAttachmentType type);
    // Takes the files the crash handler writes ("<uuid>.dmp", "screenshot-*", "app-state-*")
    // from the crash-reports folder, without recursion; false for a missing or other folder.
    bool AddDumpDirectoryFiles(CFilePath directory);
    // The crashed run's log files: the newest set other than this run's own.
    bool AddLogFiles();
    // Of the listed files, those of the newest run stamp other than ownStamp.
    static std::list<CFilePath> SelectCrashedRunLogs(const std::list<CFilePath>& logFiles,
                                                     const TString& ownStamp);
    bool ExcludeFile(CFilePath path);
    void SetKindIncluded(TenmAttachmentType type, bool bIncluded);
    static TString GetAttachmentKindName(int type);

    // Throws for every failed upload, archive or registration; the result text on success.
    TString SendReport();
    // Deletes the dump, appstate, log and screen files; never throws.
    void DeleteTemporaryFiles();
    void DeleteSentFiles() { DeleteTemporaryFiles(); }

    void UploadAttachments(std::list<TString>& uuids);
    void UploadAttachmentsOfKind(std::list<TString>& uuids, TenmAttachmentType type,
                                 bool bAsArchive);

    const std::vector<stCrashReportAttachment>& GetAttachments() const { return m_attachments; }
    const TString& GetEmail() const { return strEmail; }
    const TString& GetApplicationCode() const { return m_strApplicationCode; }
    const TString& GetApplicationVersion() const { return m_strVersion; }

    TString strEmail;
    TString strAlternativeEmail;
    TString strDescription;

private:
    ServerServices::ICrashReportCommunicationProxy* m_pCrashReportProxy;
    ServerServices::IFileStorageCommunicationProxy* m_pFileStorageProxy;
    std::vector<stCrashReportAttachment> m_attachments;
    TString m_strApplicationCode;
    TString m_strVersion;
    CFilePath m_crashReportsFolder;
    // The private folder of the send in progress.
    CTemporaryDirectory* m_pSendFolder;
};

} // namespace Quenta
