// Shared pieces of the file helpers' failures: titles and the file-system error of errno.
#pragma once

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/exception/error_info.hpp>
#include <boost/filesystem/file_status.hpp>

#include <string>

namespace Quenta {

class CFilePath;

namespace FileSystemFailure {

inline Quenta::errinfo_message_header Title(const wchar_t* title)
{
    return Quenta::errinfo_message_header(String::CSmartString<wchar_t>(title));
}

// The text of an errno value, decoded from UTF-8.
std::wstring ErrnoText(int error);
// The file-system library's exception for a failed POSIX call on path.
[[noreturn]] void ThrowErrno(const char* what, const std::string& path, int error);
// The same exception for a file that cannot be written or is refused; its text is one line,
// "Can't write file [path]: reason".
[[noreturn]] void ThrowWriteFailure(const std::string& path, int error, const std::wstring& reason);

// Status following links; "not found" is an answer, every other failure the library's error.
boost::filesystem::file_status StatusOf(const CFilePath& path);
// Nanoseconds of the steady clock, the stamp of generated unique names.
long long SteadyClockNow();

} // namespace FileSystemFailure
} // namespace Quenta
