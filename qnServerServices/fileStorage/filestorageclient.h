// Uploads files to the file-storage service, gzip-compressed on request, and answers their uuids.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace ServerServices {

class IFileStorageCommunicationProxy;

class CFileStorageClient
{
public:
    // The proxy is not owned and must outlive the client.
    explicit CFileStorageClient(IFileStorageCommunicationProxy* pProxy);

    // Throws when the file is missing or not a regular file, and on every remote failure.
    String::CSmartString<wchar_t> UploadFile(CFilePath path, bool bCompressed);
    String::CSmartString<wchar_t> UploadFileDataCompressed(String::CSmartString<char>& data,
                                                           const String::CSmartString<wchar_t>& fileName);
    String::CSmartString<wchar_t> UploadFileDataNormal(String::CSmartString<char>& data,
                                                       const String::CSmartString<wchar_t>& fileName);
    String::CSmartString<char> GetFileData(String::CSmartString<wchar_t> fileUuid);

    // The gzip stream (deflate level 6, 32 KiB window) of the bytes.
    static String::CSmartString<char> Compress(const String::CSmartString<char>& data);

private:
    IFileStorageCommunicationProxy* m_pProxy;
};

} // namespace ServerServices
} // namespace Quenta
