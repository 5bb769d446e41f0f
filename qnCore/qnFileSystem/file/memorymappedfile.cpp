/*
 * Gives read-only access to a whole regular file through a boost mapped_file_source. Open checks
 * the file with stat, maps it and records size and position; from then on, reading is pointer
 * arithmetic on the mapping. Read copies what ReadDirect hands out, and ReadDirect moves the
 * position on, up to END_OF_DATA after the last byte. Pointers obtained from ReadDirect or
 * GetCurrentData lead into the mapping, so they must not be used after Close or another Open.
 */
#include <qnCore/qnFileSystem/file/memorymappedfile.h>

#include <qnCore/qnCommon/exception.h>

#include <boost/iostreams/device/mapped_file.hpp>

#include <cerrno>
#include <cstring>
#include <ios>
#include <string>

#include <sys/stat.h>

namespace Quenta {

struct CMemoryMappedFile::stPrivate
{
    CFilePath name;
    unsigned int size = 0;
    unsigned int position = 0;
    int mode = 0;
    // An empty file is open without a mapping: mmap refuses a length of 0.
    bool bOpen = false;
    boost::iostreams::mapped_file_source mapping;

    // Null for a closed file and also for an open empty one, so null alone doesn't mean closed.
    const char* Data() const { return mapping.is_open() ? mapping.data() : nullptr; }
};

CMemoryMappedFile::CMemoryMappedFile() : m_pPrivate(new stPrivate) {}

CMemoryMappedFile::CMemoryMappedFile(const wchar_t* path) : m_pPrivate(new stPrivate)
{
    // The destructor doesn't run for an object whose constructor throws, so the private data has
    // to be freed here.
    try {
        Open(path, FILE_MODE_READ, 0);
    } catch (...) {
        delete m_pPrivate;
        throw;
    }
}

CMemoryMappedFile::~CMemoryMappedFile()
{
    // An exception that leaves a destructor would terminate the program.
    try {
        Close();
    } catch (...) {
    }
    delete m_pPrivate;
}

boost::shared_ptr<CMemoryMappedFile> CMemoryMappedFile::Create(const wchar_t* path)
{
    return boost::shared_ptr<CMemoryMappedFile>(new CMemoryMappedFile(path));
}

bool CMemoryMappedFile::Open(const wchar_t* path, TenmFileMode mode, unsigned int position)
{
    // The old mapping goes first, so an Open that throws below leaves the object closed rather
    // than on the previous file.
    Close();
    m_pPrivate->mode = mode;
    CFilePath name;
    name.SetPath(path, false);
    std::string native = name.GetNativePath(false);

    struct stat st;
    if (::stat(native.c_str(), &st) != 0) {
        // errno is saved before the string work below, which may change it.
        int error = errno;
        throw std::ios_base::failure("failed opening file " + native + ": " +
                                     std::strerror(error));
    }
    if (!S_ISREG(st.st_mode))
        throw std::ios_base::failure("failed opening file " + native + ": not a regular file");
    // The largest size accepted is 0xFFFFFFFE bytes; one more would make the size equal to
    // END_OF_DATA and the two could not be told apart.
    if (static_cast<unsigned long long>(st.st_size) >= 0xFFFFFFFFull)
        throw std::ios_base::failure("failed mapping file " + native + ": 4 GiB or larger");

    if (st.st_size > 0)
        m_pPrivate->mapping.open(native);
    m_pPrivate->size = m_pPrivate->mapping.is_open()
                           ? static_cast<unsigned int>(m_pPrivate->mapping.size())
                           : 0u;
    m_pPrivate->bOpen = true;
    m_pPrivate->position = position;
    m_pPrivate->name = name;
    return true;
}

bool CMemoryMappedFile::Close()
{
    if (m_pPrivate->mapping.is_open())
        m_pPrivate->mapping.close();
    m_pPrivate->bOpen = false;
    m_pPrivate->name = CFilePath();
    return true;
}

const char* CMemoryMappedFile::GetCurrentData()
{
    const char* data = m_pPrivate->Data();
    if (data == nullptr)
        return nullptr;
    return data + m_pPrivate->position;
}

unsigned int CMemoryMappedFile::Read(char* buffer, unsigned int size)
{
    const char* data = nullptr;
    unsigned int count = ReadDirect(data, size);
    if (count > 0)
        std::memcpy(buffer, data, count);
    return count;
}

unsigned int CMemoryMappedFile::ReadDirect(const char*& data, unsigned int size)
{
    stPrivate& p = *m_pPrivate;
    if (p.position == END_OF_DATA) {
        data = nullptr;
        return 0;
    }
    // A closed file delivers nothing.
    if (!p.bOpen || p.position >= p.size)
        return 0;
    data = p.Data() + p.position;
    // With size 10 and position 8, a request for 4 returns 2 bytes; the position reaches 10 and
    // becomes END_OF_DATA, so the next call returns 0.
    unsigned int count = std::min(size, p.size - p.position);
    p.position += count;
    if (p.position == p.size)
        p.position = END_OF_DATA;
    return count;
}

bool CMemoryMappedFile::Seek(unsigned int offset, TenmSeekOrigin origin)
{
    // From the end, offset counts backwards: size 100 and offset 4 give position 96. Setting the
    // position also replaces END_OF_DATA, so reading can resume.
    if (origin == SEEK_FROM_BEGIN)
        m_pPrivate->position = offset;
    else if (origin == SEEK_FROM_END)
        m_pPrivate->position = m_pPrivate->size - offset;
    else
        return false;
    return true;
}

unsigned int CMemoryMappedFile::Tell()
{
    return m_pPrivate->position;
}

void CMemoryMappedFile::Write(const char* data, unsigned int size)
{
    QN_THROW(Quenta::exception(true)
             << Quenta::errinfo_message_header(
                    String::CSmartString<wchar_t>(L"Write operation not supported"))
             << Quenta::MakeErrorMessage(
                    L"Write operation isn't supported on memory mapped files"));
}

unsigned int CMemoryMappedFile::GetSize()
{
    return m_pPrivate->size;
}

bool CMemoryMappedFile::IsOpen()
{
    return m_pPrivate->bOpen;
}

CFilePath CMemoryMappedFile::GetFileName()
{
    return m_pPrivate->name;
}

} // namespace Quenta
