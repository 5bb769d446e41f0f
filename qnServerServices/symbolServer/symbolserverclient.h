// Uploads a debugging-symbol file through the file-storage service and registers it.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace ServerServices {

class IFileStorageCommunicationProxy;
class ISymbolServerCommunicationProxy;

class CSymbolServerClient
{
public:
    // Neither proxy is owned.
    CSymbolServerClient(ISymbolServerCommunicationProxy* pSymbolProxy,
                        IFileStorageCommunicationProxy* pFileStorageProxy);

    // The symbol server's result text; remote failures pass to the caller.
    String::CSmartString<wchar_t> UploadSymbolFile(CFilePath file);

private:
    ISymbolServerCommunicationProxy* m_pSymbolProxy;
    IFileStorageCommunicationProxy* m_pFileStorageProxy;
};

} // namespace ServerServices
} // namespace Quenta
