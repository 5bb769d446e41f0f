// Static toolbox for folders: existence, creation, removal, copies and well-known locations.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>

namespace Quenta {

class CDirectoryHelper
{
public:
    static bool DirectoryExists(CFilePath path);
    static bool IsDirectory(CFilePath path);
    static bool CreateDirectories(CFilePath path);
    static bool DeleteDirectory(CFilePath path);
    static CFilePath GetTempDirectory();
    static CFilePath GetCurrentDirectory();
    static CFilePath GetInitialDirectory();
    // A name only: nothing is reserved (CTemporaryDirectory creates its folder safely).
    static CFilePath GetUniqueDirectoryName(CFilePath base, const wchar_t* prefix);
    static bool CopyDirectory(CFilePath src, CFilePath dst, bool bOverwrite,
                              bool bOverwriteIfSizeDiffers);
};

} // namespace Quenta
