#include <qnCore/qnFileSystem/helpers/temporaryfile.h>

#include <qnCore/qnFileSystem/helpers/filehelper.h>

#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Quenta {

namespace {

// The native paths of the live temporary files, counted: two objects never share a name, but a
// path must stay owned until the last one lets go.
struct stOwnedFiles
{
    std::mutex mutex;
    std::unordered_map<std::string, int> paths;
};

stOwnedFiles& OwnedFiles()
{
    // Never destroyed: temporary files held by other static objects outlive any destructor order.
    static stOwnedFiles* files = new stOwnedFiles;
    return *files;
}

void Own(const CFilePath& path)
{
    stOwnedFiles& files = OwnedFiles();
    const std::lock_guard<std::mutex> lock(files.mutex);
    ++files.paths[path.GetNativePath()];
}

void Release(const CFilePath& path)
{
    stOwnedFiles& files = OwnedFiles();
    const std::lock_guard<std::mutex> lock(files.mutex);
    const auto it = files.paths.find(path.GetNativePath());
    if (it != files.paths.end() && --it->second <= 0)
        files.paths.erase(it);
}

} // namespace

CTemporaryFile::CTemporaryFile(String::CSmartString<wchar_t> prefix,
                               String::CSmartString<wchar_t> extension)
{
    m_path = CFilePath(CFileHelper::CreateTemporaryFile(
        prefix.IsNull() ? nullptr : prefix.c_str(),
        extension.IsNull() ? nullptr : extension.c_str()));
    Own(m_path);
}

CTemporaryFile::CTemporaryFile(String::CSmartString<wchar_t> prefix,
                               String::CSmartString<wchar_t> extension, stNameOnly)
{
    m_path = CFilePath(CFileHelper::NameTemporaryFile(
        prefix.IsNull() ? nullptr : prefix.c_str(),
        extension.IsNull() ? nullptr : extension.c_str()));
    Own(m_path);
}

CTemporaryFile::~CTemporaryFile()
{
    // No longer ours before it goes, so no writer takes a stranger's file at the name for scratch.
    Release(m_path);
    try {
        CFileHelper::DeleteFileW(m_path, true);
    } catch (const std::exception& e) {
        // A destructor must not throw; the deletion's own error is what gets reported.
        std::fprintf(stderr, "Can't delete temporary file %s: %s\n",
                     m_path.GetNativePath(false).c_str(), e.what());
    }
}

bool CTemporaryFile::IsOwnedTemporaryFile(const CFilePath& path)
{
    if (path.IsEmpty())
        return false;
    stOwnedFiles& files = OwnedFiles();
    const std::string native = path.GetNativePath();
    const std::lock_guard<std::mutex> lock(files.mutex);
    return files.paths.find(native) != files.paths.end();
}

} // namespace Quenta
