// A framework file over a QFile: reads files compiled into the Qt resources (":/...") and disk files.
#pragma once

#include <qnCore/qnFileSystem/file/abstractfile.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
namespace QtExt {

class CQtResourceFileImpl;

class CQtResourceFile : public Quenta::CAbstractFile
{
public:
    CQtResourceFile();
    // Opens for reading; throws "Can't open QtResourceFile [path]" when that fails.
    explicit CQtResourceFile(const wchar_t* path);
    ~CQtResourceFile() override;

    unsigned int Read(char* buffer, unsigned int size) override;
    unsigned int ReadDirect(const char*& data, unsigned int size) override;
    // Origin 0 from the start, 1 back from the end; any other origin is refused.
    bool Seek(unsigned int offset, TenmSeekOrigin origin) override;
    // END_OF_DATA without a file and at the end of the file.
    unsigned int Tell() override;
    // Resources are read-only: always throws.
    void Write(const char* data, unsigned int size) override;
    unsigned int GetSize() override;
    bool IsOpen() override;
    Quenta::CFilePath GetFileName() override;

    bool Open(const wchar_t* path, TenmFileMode mode);
    bool Close();

private:
    CQtResourceFileImpl* m_pImpl;
};

// A resource file opened for reading, handed out shared.
boost::shared_ptr<Quenta::CAbstractFile> OpenQtResourceFile(const wchar_t* path);

} // namespace QtExt
} // namespace Quenta
