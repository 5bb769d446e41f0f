#include <qnCore/qnSystem/stdoutredirectorposix.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace Quenta {

namespace {

int OpenCaptureFile()
{
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
    pattern += "/qnstdout-XXXXXX";
    int fd = mkostemp(&pattern[0], O_CLOEXEC | O_APPEND);
    if (fd < 0)
        return -1;
    // Unlinked at once: nobody else can open it, and it goes with the last descriptor.
    unlink(pattern.c_str());
    return fd;
}

} // namespace

CStdoutRedirectorPosix::CStdoutRedirectorPosix()
    : m_captureFd(OpenCaptureFile()), m_redirectFd(-1), m_savedStdout(-1), m_savedStderr(-1),
      m_readOffset(0)
{
    fflush(stdout);
    fflush(stderr);
    m_savedStdout = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    m_savedStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    // Unbuffered, so stdio text and raw writes of linked libraries keep their order.
    setvbuf(stdout, nullptr, _IONBF, 0);
    setvbuf(stderr, nullptr, _IONBF, 0);
}

CStdoutRedirectorPosix::~CStdoutRedirectorPosix()
{
    StopRedirect(false);
    if (m_savedStdout > 0)
        close(m_savedStdout);
    if (m_savedStderr > 0)
        close(m_savedStderr);
    if (m_captureFd >= 0)
        close(m_captureFd);
}

void CStdoutRedirectorPosix::StartRedirect()
{
    if (m_bRedirecting || m_captureFd < 0)
        return;
    fflush(stdout);
    if (dup2(m_captureFd, STDOUT_FILENO) < 0)
        return;
    m_redirectFd = STDOUT_FILENO;
    m_bRedirecting = true;
}

void CStdoutRedirectorPosix::StopRedirect(bool bCollect)
{
    if (!m_bRedirecting)
        return;
    fflush(stdout);
    if (bCollect)
        Drain();
    if (m_savedStdout >= 0)
        dup2(m_savedStdout, STDOUT_FILENO);
    else
        close(STDOUT_FILENO);
    if (bCollect) {
        // Everything written has been read, and no writer reaches the file any more.
        if (ftruncate(m_captureFd, 0) == 0)
            m_readOffset = 0;
    }
    m_redirectFd = -1;
    m_bRedirecting = false;
}

std::string CStdoutRedirectorPosix::GetOutput()
{
    if (m_bRedirecting) {
        fflush(stdout);
        Drain();
    }
    return m_output;
}

void CStdoutRedirectorPosix::Drain()
{
    // Chunks are taken as zero-terminated texts, as readers of this output expect.
    char chunk[4096];
    for (;;) {
        const ssize_t n = pread(m_captureFd, chunk, sizeof(chunk) - 1, m_readOffset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        m_readOffset += n;
        chunk[n] = '\0';
        m_output.append(chunk, std::strlen(chunk));
    }
}

} // namespace Quenta
