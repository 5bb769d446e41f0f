#include <qnServerServices/fileStorage/filestorageclient.h>

#include <qnServerServices/fileStorage/ifilestoragecommunicationproxy.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>

#include <cryptopp/filters.h>
#include <cryptopp/gzip.h>

#include <string>

namespace Quenta {
namespace ServerServices {

CFileStorageClient::CFileStorageClient(IFileStorageCommunicationProxy* pProxy) : m_pProxy(pProxy) {}

String::CSmartString<wchar_t> CFileStorageClient::UploadFile(CFilePath path, bool bCompressed)
{
    QN_TRACEW(Debug::TraceTypeLog, L"[FileStorageClient] Uploading file [%ts]\n", path.c_str());
    // A file that vanished would otherwise go up as empty data and count as sent.
    if (!CFileHelper::FileExists(path))
        QN_THROW(Quenta::exception(false)
                 << Quenta::MakeErrorMessage(L"Can't read file for upload [%ts]", path.c_str()));
    String::CSmartString<char> buffer = CFileHelper::ReadFileToBuffer(path);
    if (buffer.IsNull())
        buffer = String::CSmartString<char>("");
    const String::CSmartString<wchar_t> name = path.GetFileName().GetPath();
    return bCompressed ? UploadFileDataCompressed(buffer, name) : UploadFileDataNormal(buffer, name);
}

String::CSmartString<char> CFileStorageClient::Compress(const String::CSmartString<char>& data)
{
    std::string compressed;
    CryptoPP::Gzip zipper(new CryptoPP::StringSink(compressed), 6, 15);
    if (data.GetLength() > 0)
        zipper.Put(reinterpret_cast<const CryptoPP::byte*>(data.c_str()),
                   static_cast<std::size_t>(data.GetLength()));
    zipper.MessageEnd();
    return String::CSmartString<char>(compressed.data(), static_cast<int>(compressed.size()));
}

String::CSmartString<wchar_t> CFileStorageClient::UploadFileDataCompressed(
    String::CSmartString<char>& data, const String::CSmartString<wchar_t>& fileName)
{
    String::CSmartString<char> compressed = Compress(data);
    QN_TRACEW(Debug::TraceTypeLog, L"[FileStorageClient] Uploading compressed data to server [%d KB]\n",
              static_cast<int>(compressed.GetLength() / 1024));
    return m_pProxy->UploadFileDataCompressed(compressed, fileName);
}

String::CSmartString<wchar_t> CFileStorageClient::UploadFileDataNormal(
    String::CSmartString<char>& data, const String::CSmartString<wchar_t>& fileName)
{
    QN_TRACEW(Debug::TraceTypeLog, L"[FileStorageClient] Uploading data to server [%d KB]\n",
              static_cast<int>(data.GetLength() / 1024));
    return m_pProxy->UploadFileDataNormal(data, fileName);
}

String::CSmartString<char> CFileStorageClient::GetFileData(String::CSmartString<wchar_t> fileUuid)
{
    return m_pProxy->GetFileData(fileUuid);
}

} // namespace ServerServices
} // namespace Quenta
