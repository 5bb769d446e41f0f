// The optional creation parameters of a new project.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

namespace Services
{

struct stProjectCreatorParams {
    // A null or empty name keeps the default name.
    String::CSmartString<wchar_t> strProjectName;
    // Empty means the application's default directory.
    Quenta::CFilePath pathProjectDirectory;
    // The project gets a file name built from the directory and the name.
    bool bAssignFileName = false;
};

} // namespace Services
