/*
 * Implements the file interface over one std::fstream kept in a private struct. Open picks the
 * stream flags from the mode, and Close makes the object ready for another Open. Read, Tell and
 * GetSize look at the stream's state first, so after a failed open or a short read they answer 0
 * or END_OF_DATA without touching the file. ReadDirect fetches the scratch block of the base class
 * and fills it through Read.
 */
#include <qnCore/qnFileSystem/file/diskfile.h>

#include <fstream>

namespace Quenta {

struct CDiskFile::stPrivate
{
    std::fstream stream;
    CFilePath name;
    // Set by Open from the mode, because a stream can't be asked which flags it was opened with;
    // Write relies on it.
    bool bWritable = false;
};

CDiskFile::CDiskFile() : m_pPrivate(new stPrivate) {}

CDiskFile::CDiskFile(const wchar_t* path, TenmFileMode mode) : m_pPrivate(new stPrivate)
{
    Open(path, mode);
}

CDiskFile::~CDiskFile()
{
    Close();
    delete m_pPrivate;
}

boost::shared_ptr<CDiskFile> CDiskFile::Create(const wchar_t* path, TenmFileMode mode)
{
    return boost::shared_ptr<CDiskFile>(new CDiskFile(path, mode));
}

bool CDiskFile::Open(const wchar_t* path, TenmFileMode mode)
{
    std::ios_base::openmode flags = std::ios_base::in | std::ios_base::binary;
    // With out alone the file is created or emptied. Read-write adds app, which keeps the existing
    // content and puts each write at the end, wherever Seek has moved the position.
    if (mode == FILE_MODE_WRITE)
        flags = std::ios_base::out | std::ios_base::binary;
    else if (mode == FILE_MODE_READ_WRITE)
        flags = std::ios_base::in | std::ios_base::out | std::ios_base::app | std::ios_base::binary;

    CFilePath name(path);
    std::fstream& stream = m_pPrivate->stream;
    // An empty path, or a stream that is still open, sets failbit and so makes the call return
    // false; Close has to come before a second Open.
    if (!stream.is_open() && !name.IsEmpty()) {
        // The stream takes the UTF-8 bytes; no share modes exist to ask for here.
        stream.open(name.GetNativePath(false), flags);
        // State bits left from earlier use must not outlast a successful open, or the check at the
        // end would report a failure.
        if (stream.is_open())
            stream.clear();
        else
            stream.setstate(std::ios_base::failbit);
    } else {
        stream.setstate(std::ios_base::failbit);
    }
    m_pPrivate->name = name;
    m_pPrivate->bWritable = mode == FILE_MODE_WRITE || mode == FILE_MODE_READ_WRITE;
    return !(stream.rdstate() & (std::ios_base::badbit | std::ios_base::failbit |
                                 std::ios_base::eofbit));
}

bool CDiskFile::Close()
{
    if (m_pPrivate->stream.is_open())
        m_pPrivate->stream.close();
    m_pPrivate->name = CFilePath();
    return true;
}

void CDiskFile::Flush()
{
    if (m_pPrivate->stream.is_open())
        m_pPrivate->stream.flush();
}

unsigned int CDiskFile::Read(char* buffer, unsigned int size)
{
    std::fstream& stream = m_pPrivate->stream;
    if (!stream.is_open() || !stream.good() || size == 0)
        return 0;
    // A request beyond the end delivers what is left and sets eofbit and failbit: asking for 100
    // bytes with 30 left returns 30, and the next call returns 0 because good() is false.
    stream.read(buffer, static_cast<std::streamsize>(size));
    return static_cast<unsigned int>(stream.gcount());
}

unsigned int CDiskFile::ReadDirect(const char*& data, unsigned int size)
{
    char* buffer = GetReadBuffer(size);
    data = buffer;
    return Read(buffer, size);
}

bool CDiskFile::Seek(unsigned int offset, TenmSeekOrigin origin)
{
    std::fstream& stream = m_pPrivate->stream;
    if (stream.is_open() && !stream.fail()) {
        std::streamoff off = static_cast<std::streamoff>(offset);
        stream.seekg(off, origin == SEEK_FROM_BEGIN ? std::ios_base::beg : std::ios_base::end);
    }
    return true;
}

unsigned int CDiskFile::Tell()
{
    std::fstream& stream = m_pPrivate->stream;
    // The failbit of a short read is what turns the position into END_OF_DATA.
    if (!stream.is_open() || stream.fail())
        return END_OF_DATA;
    std::streamoff pos = stream.tellg();
    if (pos < 0)
        return END_OF_DATA;
    return static_cast<unsigned int>(static_cast<unsigned long long>(pos) & 0xFFFFFFFFull);
}

void CDiskFile::Write(const char* data, unsigned int size)
{
    std::fstream& stream = m_pPrivate->stream;
    // A read-only stream would turn a refused write into a failed stream; leave it untouched.
    if (!stream.is_open() || !m_pPrivate->bWritable || size == 0 || data == nullptr)
        return;
    stream.write(data, static_cast<std::streamsize>(size));
}

unsigned int CDiskFile::GetSize()
{
    std::fstream& stream = m_pPrivate->stream;
    if (!stream.is_open() || stream.fail())
        return END_OF_DATA;
    // The size is found by moving to the end, so the position has to be saved and restored;
    // otherwise the next Read would start at the end.
    std::streampos keep = stream.tellg();
    stream.seekg(0, std::ios_base::end);
    std::streamoff size = stream.tellg();
    stream.seekg(keep, std::ios_base::beg);
    if (size < 0)
        return END_OF_DATA;
    return static_cast<unsigned int>(static_cast<unsigned long long>(size) & 0xFFFFFFFFull);
}

bool CDiskFile::IsOpen()
{
    return m_pPrivate->stream.is_open();
}

CFilePath CDiskFile::GetFileName()
{
    return m_pPrivate->name;
}

} // namespace Quenta
