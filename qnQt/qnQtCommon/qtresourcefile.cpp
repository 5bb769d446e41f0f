/*
 * Adapts a QFile to the framework's abstract file, so that code written against CAbstractFile can
 * read Qt resources. Each object owns one impl, which owns at most one QFile: opening replaces
 * that QFile, closing keeps it, and destruction deletes both. Calls made before a file was opened
 * find a null pointer and answer with an exception, false, END_OF_DATA, zero or an empty path,
 * depending on the method.
 */
#include <qnQt/qnQtCommon/qtresourcefile.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QFile>

namespace Quenta {
namespace QtExt {

class CQtResourceFileImpl
{
public:
    CQtResourceFileImpl() : mode(Quenta::CAbstractFile::FILE_MODE_READ), file(nullptr) {}
    ~CQtResourceFileImpl() { Reset(); }

    // Leaves file null, so a second call, or the destructor after it, does nothing.
    void Reset()
    {
        if (file) {
            file->close();
            delete file;
            file = nullptr;
        }
    }

    Quenta::CAbstractFile::TenmFileMode mode;
    QFile* file;
};

CQtResourceFile::CQtResourceFile() : m_pImpl(new CQtResourceFileImpl()) {}

CQtResourceFile::CQtResourceFile(const wchar_t* path) : m_pImpl(new CQtResourceFileImpl())
{
    try {
        Open(path, FILE_MODE_READ);
    } catch (...) {
        // The destructor doesn't run for an object whose constructor throws, so the impl must be
        // deleted here.
        delete m_pImpl;
        throw;
    }
}

CQtResourceFile::~CQtResourceFile()
{
    delete m_pImpl;
}

bool CQtResourceFile::Open(const wchar_t* path, TenmFileMode mode)
{
    QIODevice::OpenMode openMode = QIODevice::ReadOnly;
    if (mode == FILE_MODE_WRITE)
        openMode = QIODevice::WriteOnly;
    else if (mode == FILE_MODE_READ_WRITE)
        openMode = QIODevice::ReadWrite;
    // The former QFile goes before the new one is tried. After a failed open the object holds the
    // new, unopened QFile: IsOpen is false, while GetFileName already gives the new path.
    m_pImpl->Reset();
    m_pImpl->file = new QFile(String::ToQString(path ? path : L""));
    if (!m_pImpl->file->open(openMode)) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't open QtResourceFile [%ls]", path ? path : L"(NULL)"));
    }
    m_pImpl->mode = mode;
    return m_pImpl->file->isOpen();
}

bool CQtResourceFile::Close()
{
    // The QFile stays allocated, so GetFileName still answers after closing.
    if (m_pImpl->file)
        m_pImpl->file->close();
    return true;
}

unsigned int CQtResourceFile::Read(char* buffer, unsigned int size)
{
    if (!m_pImpl->file)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't read from unopened CQtResourceFile"));
    return static_cast<unsigned int>(m_pImpl->file->read(buffer, static_cast<qint64>(size)));
}

unsigned int CQtResourceFile::ReadDirect(const char*& data, unsigned int size)
{
    char* buffer = GetReadBuffer(size);
    data = buffer;
    return Read(buffer, size);
}

bool CQtResourceFile::Seek(unsigned int offset, TenmSeekOrigin origin)
{
    if (!m_pImpl->file)
        return false;
    // From the end the offset counts backwards: in a file of 100 bytes, offset 10 seeks to
    // position 90.
    if (origin == SEEK_FROM_BEGIN)
        m_pImpl->file->seek(static_cast<qint64>(offset));
    else if (origin == SEEK_FROM_END)
        m_pImpl->file->seek(static_cast<qint64>(GetSize()) - static_cast<qint64>(offset));
    else
        return false;
    return true;
}

unsigned int CQtResourceFile::Tell()
{
    if (!m_pImpl->file)
        return END_OF_DATA;
    const qint64 position = m_pImpl->file->pos();
    // An empty file is at its end from the start, as position 0 equals size 0.
    if (position == m_pImpl->file->size())
        return END_OF_DATA;
    return static_cast<unsigned int>(position);
}

void CQtResourceFile::Write(const char*, unsigned int)
{
    Quenta::exception e(true);
    e << Quenta::errinfo_message_header(String::CSmartString<wchar_t>(L"Write operation not supported"))
      << Quenta::MakeErrorMessage(L"Write operation not supported");
    QN_THROW(e);
}

unsigned int CQtResourceFile::GetSize()
{
    return m_pImpl->file ? static_cast<unsigned int>(m_pImpl->file->size()) : 0u;
}

bool CQtResourceFile::IsOpen()
{
    return m_pImpl->file && m_pImpl->file->isOpen();
}

Quenta::CFilePath CQtResourceFile::GetFileName()
{
    return m_pImpl->file ? Quenta::CFilePath(m_pImpl->file->fileName()) : Quenta::CFilePath();
}

boost::shared_ptr<Quenta::CAbstractFile> OpenQtResourceFile(const wchar_t* path)
{
    return boost::shared_ptr<Quenta::CAbstractFile>(new CQtResourceFile(path));
}

} // namespace QtExt
} // namespace Quenta
