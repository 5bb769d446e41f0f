// The file interface of the system: bytes of a disk file, a mapping, an archive entry or a resource.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>

namespace Quenta {

class CAbstractFile
{
public:
    enum TenmFileMode
    {
        FILE_MODE_READ = 1,
        FILE_MODE_WRITE = 2,
        FILE_MODE_READ_WRITE = 3
    };

    enum TenmSeekOrigin
    {
        SEEK_FROM_BEGIN = 0,
        SEEK_FROM_END = 1
    };

    // The position once the last byte has been delivered.
    static const unsigned int END_OF_DATA = 0xFFFFFFFFu;

    CAbstractFile();
    CAbstractFile(const CAbstractFile&) = delete;
    CAbstractFile& operator=(const CAbstractFile&) = delete;
    virtual ~CAbstractFile();

    virtual unsigned int Read(char* buffer, unsigned int size) = 0;
    virtual unsigned int ReadDirect(const char*& data, unsigned int size) = 0;
    virtual bool Seek(unsigned int offset, TenmSeekOrigin origin) = 0;
    virtual unsigned int Tell() = 0;
    virtual void Write(const char* data, unsigned int size) = 0;
    virtual unsigned int GetSize() = 0;
    virtual bool IsOpen() = 0;
    virtual CFilePath GetFileName() = 0;

    // A scratch block of at least size bytes; it only grows and belongs to this file.
    char* GetReadBuffer(unsigned int size);

private:
    char* m_pReadBuffer;
    unsigned int m_nReadBufferCapacity;
};

} // namespace Quenta
