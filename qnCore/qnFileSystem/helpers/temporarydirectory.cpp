/*
 * Ties a uniquely named folder below the current temporary folder to an object's lifetime: the
 * constructor creates it and keeps its path, and the destructor deletes the folder at that path.
 */
#include <qnCore/qnFileSystem/helpers/temporarydirectory.h>

#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filesystemfailure.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <stdlib.h>

namespace Quenta {

CTemporaryDirectory::CTemporaryDirectory(String::CSmartString<wchar_t> prefix)
{
    // mkdtemp: a random name created with mode 0700, never a folder someone else made.
    std::wstring head = prefix.IsNull() || prefix.IsEmpty()
                            ? std::wstring()
                            : std::wstring(prefix.c_str()) + L"-";
    // The six X must end the pattern, as mkdtemp replaces just those: prefix "job" below /tmp
    // gives /tmp/job-XXXXXX.
    std::string pattern =
        CombinePathWithName(CDirectoryHelper::GetTempDirectory(), head.c_str()).GetNativePath() +
        "XXXXXX";
    // Without a prefix the slash is written out, so the X can't run into the folder's own name:
    // /tmp/XXXXXX, not /tmpXXXXXX.
    if (head.empty())
        pattern = CDirectoryHelper::GetTempDirectory().GetNativePath() + "/XXXXXX";
    // mkdtemp writes the chosen name into its argument, so it gets a writable, null-terminated
    // copy; pattern stays intact for the error text.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    if (::mkdtemp(buffer.data()) == nullptr)
        FileSystemFailure::ThrowErrno("create temporary directory", pattern, errno);
    m_path = CFilePath(PathEncoding::FromUtf8(std::string(buffer.data())).c_str());
}

CTemporaryDirectory::~CTemporaryDirectory()
{
    try {
        CDirectoryHelper::DeleteDirectory(m_path);
    } catch (const std::exception& e) {
        // A destructor must not throw; the deletion's own error is what gets reported.
        std::fprintf(stderr, "Can't delete temporary directory %s: %s\n",
                     m_path.GetNativePath(false).c_str(), e.what());
    }
}

} // namespace Quenta
