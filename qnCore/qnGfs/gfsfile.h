// One entry of the packed file store opened as a read-only file of its decoded content.
#pragma once

#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {

class CGfsLoader;

class CGfsFile : public CAbstractFile
{
public:
    CGfsFile();
    ~CGfsFile() override;

    bool Open(const wchar_t* path, CGfsLoader& loader);
    // Answers the file object even when Open failed; callers test IsOpen.
    static boost::shared_ptr<CGfsFile> Create(const wchar_t* path, CGfsLoader& loader);
    bool Close();

    unsigned int Read(char* buffer, unsigned int size) override;
    unsigned int ReadDirect(const char*& data, unsigned int size) override;
    bool Seek(unsigned int offset, TenmSeekOrigin origin) override;
    unsigned int Tell() override;
    void Write(const char* data, unsigned int size) override;
    unsigned int GetSize() override;
    bool IsOpen() override;
    CFilePath GetFileName() override;

    // The whole decoded content in one read.
    String::CSmartString<char> ReadAllData();
    String::CSmartString<char> ReadAll() { return ReadAllData(); }

private:
    struct stPrivate;
    stPrivate* m_pPrivate;
};

} // namespace Quenta
