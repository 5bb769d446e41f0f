#include <qnServerServices/symbolServer/symbolserverclient.h>

#include <qnServerServices/fileStorage/filestorageclient.h>
#include <qnServerServices/symbolServer/isymbolservercommunicationproxy.h>

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>

namespace Quenta {
namespace ServerServices {

CSymbolServerClient::CSymbolServerClient(ISymbolServerCommunicationProxy* pSymbolProxy,
                                         IFileStorageCommunicationProxy* pFileStorageProxy)
    : m_pSymbolProxy(pSymbolProxy), m_pFileStorageProxy(pFileStorageProxy)
{
}

String::CSmartString<wchar_t> CSymbolServerClient::UploadSymbolFile(CFilePath file)
{
    QN_TRACEW(Debug::TraceTypeUser, L"Uploading symbol file [size: %d KB]\n",
              static_cast<int>(CFileHelper::GetFileSize(file) >> 10));
    CFileStorageClient client(m_pFileStorageProxy);
    const String::CSmartString<wchar_t> uuid = client.UploadFile(file, true);
    QN_TRACEW(Debug::TraceTypeUser,
              L"File uploaded, registering uploaded file as symbol file[uuid: %ts]\n", uuid.c_str());
    return m_pSymbolProxy->UploadSymbolFile(uuid);
}

} // namespace ServerServices
} // namespace Quenta
