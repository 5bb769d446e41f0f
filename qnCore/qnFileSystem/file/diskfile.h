// A read and write file over a binary file stream.
#pragma once

#include <qnCore/qnFileSystem/file/abstractfile.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {

// Owns its stPrivate from constructor to destructor; copying is deleted in the base class, so the
// raw pointer keeps a single owner.
class CDiskFile : public CAbstractFile
{
public:
    CDiskFile();
    // The result of Open is dropped here, so callers learn of a failure through IsOpen.
    CDiskFile(const wchar_t* path, TenmFileMode mode);
    ~CDiskFile() override;

    static boost::shared_ptr<CDiskFile> Create(const wchar_t* path, TenmFileMode mode);

    bool Open(const wchar_t* path, TenmFileMode mode);
    bool Close();
    void Flush();

    unsigned int Read(char* buffer, unsigned int size) override;
    // data points into the shared scratch block, so a later ReadDirect can overwrite or free it.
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
