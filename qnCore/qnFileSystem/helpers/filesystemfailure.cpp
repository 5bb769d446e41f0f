#include <qnCore/qnFileSystem/helpers/filesystemfailure.h>

#include <qnCore/qnFileSystem/filePath/pathencoding.h>

#include <boost/filesystem.hpp>

#include <cstring>

namespace Quenta {
namespace FileSystemFailure {

std::wstring ErrnoText(int error)
{
    char buffer[256];
    const char* text = strerror_r(error, buffer, sizeof(buffer));
    return PathEncoding::FromUtf8(std::string(text));
}

void ThrowErrno(const char* what, const std::string& path, int error)
{
    throw boost::filesystem::filesystem_error(
        what, boost::filesystem::path(path),
        boost::system::error_code(error, boost::system::system_category()));
}

} // namespace FileSystemFailure
} // namespace Quenta
