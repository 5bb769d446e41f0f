// A read-only file over a memory mapping of the whole file.
#pragma once

#include <qnCore/qnFileSystem/file/abstractfile.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {

class CMemoryMappedFile : public CAbstractFile
{
public:
    CMemoryMappedFile();
    explicit CMemoryMappedFile(const wchar_t* path);
    ~CMemoryMappedFile() override;

    static boost::shared_ptr<CMemoryMappedFile> Create(const wchar_t* path);

    // Throws std::ios_base::failure when the file cannot be opened or mapped.
    bool Open(const wchar_t* path, TenmFileMode mode = FILE_MODE_READ, unsigned int position = 0);
    bool Close();
    const char* GetCurrentData();

    unsigned int Read(char* buffer, unsigned int size) override;
    unsigned int ReadDirect(const char*& data, unsigned int size) override;
    bool Seek(unsigned int offset, TenmSeekOrigin origin) override;
    unsigned int Tell() override;
    void Write(const char* data, unsigned int size) override;
    unsigned int GetSize() override;
    bool IsOpen() override;
    CFilePath GetFileName() override;

private:
    struct stPrivate;
    stPrivate* m_pPrivate;
};

} // namespace Quenta
