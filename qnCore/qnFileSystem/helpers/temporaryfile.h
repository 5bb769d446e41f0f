// An empty private file in the temporary directory, deleted on destruction.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {

class CTemporaryFile
{
public:
    CTemporaryFile(String::CSmartString<wchar_t> prefix, String::CSmartString<wchar_t> extension);
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;
    ~CTemporaryFile();

    CFilePath GetFileName() const { return m_path; }

private:
    CFilePath m_path;
};

} // namespace Quenta
