#include <qnCore/qnGfs/gfsfile.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/file/memorymappedfile.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnGfs/igfsencoderdecoder.h>

#include <exception>

namespace Quenta {

struct CGfsFile::stPrivate
{
    CGfsLoader* loader = nullptr;
    String::CSmartString<wchar_t> containerPath;
    String::CSmartString<wchar_t> requestedPath;
    unsigned int offset = 0;
    unsigned int storedSize = 0;
    unsigned int decodedSize = 0;
    CMemoryMappedFile mapping;
    IGfsDecoderDescriptor* descriptor = nullptr;
    bool open = false;

    bool IsDescriptorMode() const
    {
        return loader && loader->GetMode() == CGfsLoader::GFS_MODE_DESCRIPTOR;
    }
};

CGfsFile::CGfsFile() : m_pPrivate(new stPrivate) {}

CGfsFile::~CGfsFile()
{
    Close();
    delete m_pPrivate;
}

bool CGfsFile::Open(const wchar_t* path, CGfsLoader& loader)
{
    Close();
    if (!loader.FileExists(path))
        return false;
    m_pPrivate->requestedPath = String::CSmartString<wchar_t>(path);
    m_pPrivate->loader = &loader;
    long decoded = 0, stored = 0, offset = 0;
    String::CSmartString<wchar_t> container;
    if (!loader.GetGfsFileInfo(path, decoded, stored, offset, container))
        return false;
    m_pPrivate->decodedSize = static_cast<unsigned int>(decoded);
    m_pPrivate->storedSize = static_cast<unsigned int>(stored);
    m_pPrivate->offset = static_cast<unsigned int>(offset);
    m_pPrivate->containerPath = container;

    IGfsEncoderDecoder* transformation = loader.GetTransformation();
    const bool descriptorMode = m_pPrivate->IsDescriptorMode();
    if (!descriptorMode && !transformation)
        return false;
    // An empty plain file cannot be mapped; its entry is simply empty.
    if (descriptorMode && m_pPrivate->storedSize == 0) {
        m_pPrivate->open = true;
        return true;
    }
    try {
        m_pPrivate->mapping.Open(container.c_str(), CAbstractFile::FILE_MODE_READ,
                                 m_pPrivate->offset);
    } catch (const std::exception&) {
        return false;
    }
    // The container may have changed since the directory was read.
    if (static_cast<unsigned long long>(m_pPrivate->offset) + m_pPrivate->storedSize
        > m_pPrivate->mapping.GetSize()) {
        m_pPrivate->mapping.Close();
        return false;
    }
    if (!descriptorMode)
        m_pPrivate->descriptor = transformation->CreateDescriptor(
            m_pPrivate->mapping.GetCurrentData(), m_pPrivate->storedSize, m_pPrivate->decodedSize);
    m_pPrivate->open = true;
    return true;
}

boost::shared_ptr<CGfsFile> CGfsFile::Create(const wchar_t* path, CGfsLoader& loader)
{
    boost::shared_ptr<CGfsFile> file(new CGfsFile);
    file->Open(path, loader);
    return file;
}

bool CGfsFile::Close()
{
    if (m_pPrivate->descriptor) {
        if (m_pPrivate->loader && m_pPrivate->loader->GetTransformation())
            m_pPrivate->loader->GetTransformation()->ReleaseDescriptor(m_pPrivate->descriptor);
        m_pPrivate->descriptor = nullptr;
    }
    if (m_pPrivate->mapping.IsOpen())
        m_pPrivate->mapping.Close();
    m_pPrivate->loader = nullptr;
    m_pPrivate->open = false;
    return true;
}

unsigned int CGfsFile::Read(char* buffer, unsigned int size)
{
    if (!IsOpen())
        return 0;
    if (m_pPrivate->IsDescriptorMode()) {
        if (!m_pPrivate->mapping.IsOpen())
            return 0;
        return m_pPrivate->mapping.Read(buffer, size);
    }
    return m_pPrivate->loader->GetTransformation()->DecryptData(m_pPrivate->descriptor, buffer,
                                                                size);
}

unsigned int CGfsFile::ReadDirect(const char*& data, unsigned int size)
{
    if (m_pPrivate->IsDescriptorMode()) {
        if (!m_pPrivate->mapping.IsOpen()) {
            data = GetReadBuffer(1);
            return 0;
        }
        return m_pPrivate->mapping.ReadDirect(data, size);
    }
    char* buffer = GetReadBuffer(size > 0 ? size : 1);
    data = buffer;
    return Read(buffer, size);
}

bool CGfsFile::Seek(unsigned int /*offset*/, TenmSeekOrigin /*origin*/)
{
    return false;
}

unsigned int CGfsFile::Tell()
{
    return 0;
}

void CGfsFile::Write(const char* /*data*/, unsigned int /*size*/)
{
    QN_THROW(Quenta::exception(true)
             << Quenta::errinfo_message_header(L"Write operation not supported")
             << Quenta::MakeErrorMessage("Write operation isn't supported on GFS files"));
}

unsigned int CGfsFile::GetSize()
{
    return m_pPrivate->decodedSize;
}

bool CGfsFile::IsOpen()
{
    if (!m_pPrivate->open || !m_pPrivate->loader)
        return false;
    if (m_pPrivate->IsDescriptorMode())
        return m_pPrivate->mapping.IsOpen() || m_pPrivate->storedSize == 0;
    return m_pPrivate->mapping.IsOpen() && m_pPrivate->descriptor != nullptr;
}

CFilePath CGfsFile::GetFileName()
{
    return CFilePath(m_pPrivate->requestedPath);
}

String::CSmartString<char> CGfsFile::ReadAllData()
{
    const unsigned int size = GetSize();
    String::CSmartString<char> result("");
    if (size == 0 || !IsOpen())
        return result;
    char* buffer = result.GetWriteBuffer(static_cast<int>(size));
    const unsigned int count = Read(buffer, size);
    result.SetLength(static_cast<int>(count));
    return result;
}

} // namespace Quenta
