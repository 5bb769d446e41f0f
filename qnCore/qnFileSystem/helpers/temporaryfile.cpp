#include <qnCore/qnFileSystem/helpers/temporaryfile.h>

#include <qnCore/qnFileSystem/helpers/filehelper.h>

#include <cstdio>
#include <exception>

namespace Quenta {

CTemporaryFile::CTemporaryFile(String::CSmartString<wchar_t> prefix,
                               String::CSmartString<wchar_t> extension)
{
    m_path = CFilePath(CFileHelper::CreateTemporaryFile(
        prefix.IsNull() ? nullptr : prefix.c_str(),
        extension.IsNull() ? nullptr : extension.c_str()));
}

CTemporaryFile::~CTemporaryFile()
{
    try {
        CFileHelper::DeleteFileW(m_path, true);
    } catch (const std::exception& e) {
        // A destructor must not throw; the deletion's own error is what gets reported.
        std::fprintf(stderr, "Can't delete temporary file %s: %s\n",
                     m_path.GetNativePath(false).c_str(), e.what());
    }
}

} // namespace Quenta
