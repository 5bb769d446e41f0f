#include <qnCore/qnFileSystem/helpers/filehelper.h>

#include <qnCore/qnTime/time.h>

#include <boost/filesystem.hpp>

#include <cstdint>

namespace Quenta {

CTime CFileHelper::GetLastWriteTime(CFilePath path)
{
    std::int64_t stamp = static_cast<std::int64_t>(
        boost::filesystem::last_write_time(path.GetFileSystemPath()));
    return CTime::FromTimestamp(stamp, CTime::TIMESTAMP_AS_IS);
}

String::CSmartString<wchar_t> CFileHelper::GetCurrentTimeFileName()
{
    return CTime::Now().Format(L"%Y%m%d-%H%M%S");
}

} // namespace Quenta
