#include <qnCore/qnFileSystem/helpers/filesystemfailure.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/filePath/pathencoding.h>

#include <boost/filesystem.hpp>

#include <chrono>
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

namespace {

class CWriteFailure : public boost::filesystem::filesystem_error
{
public:
    CWriteFailure(const std::string& path, int error, const std::string& text)
        : boost::filesystem::filesystem_error(
              text, boost::filesystem::path(path),
              boost::system::error_code(error, boost::system::system_category())),
          m_text(text)
    {
    }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
};

} // namespace

void ThrowWriteFailure(const std::string& path, int error, const std::wstring& reason)
{
    throw CWriteFailure(path, error,
                        "Can't write file [" + path + "]: " + PathEncoding::ToUtf8(reason));
}

boost::filesystem::file_status StatusOf(const CFilePath& path)
{
    boost::system::error_code error;
    boost::filesystem::file_status status =
        boost::filesystem::status(path.GetFileSystemPath(), error);
    if (status.type() == boost::filesystem::status_error)
        throw boost::filesystem::filesystem_error("status", path.GetFileSystemPath(), error);
    return status;
}

long long SteadyClockNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace FileSystemFailure
} // namespace Quenta
