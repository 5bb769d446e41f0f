// A private folder in the temporary directory, removed with everything in it on destruction.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {

class CTemporaryDirectory
{
public:
    explicit CTemporaryDirectory(String::CSmartString<wchar_t> prefix);
    CTemporaryDirectory(const CTemporaryDirectory&) = delete;
    CTemporaryDirectory& operator=(const CTemporaryDirectory&) = delete;
    ~CTemporaryDirectory();

    CFilePath GetDirectoryPath() const { return m_path; }

private:
    CFilePath m_path;
};

} // namespace Quenta
