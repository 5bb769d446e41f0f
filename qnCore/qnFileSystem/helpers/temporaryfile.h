// An empty private file in the temporary directory, or only its name (stNameOnly), deleted on
// destruction.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {

class CTemporaryFile
{
public:
    CTemporaryFile(String::CSmartString<wchar_t> prefix, String::CSmartString<wchar_t> extension);
    // Only the name, in the run's folder, for a file that its first writer makes (see
    // CFileHelper::NameTemporaryFile): making thousands of files cost the import more than
    // their documents' writes that mostly never come.
    struct stNameOnly {};
    CTemporaryFile(String::CSmartString<wchar_t> prefix, String::CSmartString<wchar_t> extension,
                   stNameOnly);
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;
    ~CTemporaryFile();

    CFilePath GetFileName() const { return m_path; }

    // True while a temporary file object of this process owns the file at path. Its content is
    // scratch data that nobody needs after a crash, so writers may skip the durable replace.
    static bool IsOwnedTemporaryFile(const CFilePath& path);

private:
    CFilePath m_path;
};

} // namespace Quenta
