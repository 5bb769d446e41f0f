// Documents parsed ahead of their reading. A writer that has just saved a file and parsed the
// bytes it wrote (a worker thread, say) leaves the document here; a later reader of the file, on
// any thread, takes it instead of parsing the file again, as long as the file still holds exactly
// those bytes.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <memory>

namespace Quenta {

class CXmlManipulator;

class CXmlParsedFileStore
{
public:
    static CXmlParsedFileStore& Instance();

    CXmlParsedFileStore(const CXmlParsedFileStore&) = delete;
    CXmlParsedFileStore& operator=(const CXmlParsedFileStore&) = delete;

    // Parses the bytes just written to file as a load of the file would, and keeps the document
    // for the file; a document already kept for it goes. Bytes that do not parse keep nothing:
    // the reader's own load reports them.
    void ParseWritten(const CFilePath& file, const String::CSmartString<char>& bytes);
    // The document kept for file when the file holds exactly the bytes it was parsed from, else
    // null; either way nothing stays kept for the file.
    std::unique_ptr<CXmlManipulator> Take(const CFilePath& file);
    void Drop(const CFilePath& file);
    int GetCount() const;

private:
    CXmlParsedFileStore();
    ~CXmlParsedFileStore();

    struct Private;
    Private* m_d;
};

} // namespace Quenta
