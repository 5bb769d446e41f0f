/*
 * Serves reads that need memory of their own from one malloc block, reused while large enough:
 * after 4096 bytes, a request for 100 returns the same pointer.
 */
#include <qnCore/qnFileSystem/file/abstractfile.h>

#include <cstdlib>

namespace Quenta {

CAbstractFile::CAbstractFile() : m_pReadBuffer(nullptr), m_nReadBufferCapacity(0) {}

CAbstractFile::~CAbstractFile()
{
    std::free(m_pReadBuffer);
}

char* CAbstractFile::GetReadBuffer(unsigned int size)
{
    if (m_nReadBufferCapacity >= size && m_pReadBuffer != nullptr)
        return m_pReadBuffer;
    // Nothing is copied over, so pointers handed out earlier end here.
    std::free(m_pReadBuffer);
    m_pReadBuffer = static_cast<char*>(std::malloc(size == 0 ? 1 : size));
    m_nReadBufferCapacity = m_pReadBuffer != nullptr ? size : 0;
    return m_pReadBuffer;
}

} // namespace Quenta
