// Redirects the process's standard output into an unlinked temporary file, so a writer never
// waits for a reader however much it prints; the bytes are read back on demand.
#pragma once

#include <qnCore/qnSystem/stdoutredirectorbase.h>

#include <sys/types.h>

namespace Quenta {

class CStdoutRedirectorPosix : public CStdoutRedirectorBase
{
public:
    CStdoutRedirectorPosix();
    ~CStdoutRedirectorPosix() override;
    CStdoutRedirectorPosix(const CStdoutRedirectorPosix&) = delete;
    CStdoutRedirectorPosix& operator=(const CStdoutRedirectorPosix&) = delete;

    // Nothing while redirecting already; needs a usable capture file.
    void StartRedirect() override;
    // With bCollect false, bytes not read yet stay for a later read.
    void StopRedirect(bool bCollect) override;
    // Reads what was written so far while redirecting, then copies the collected output.
    std::string GetOutput() override;

private:
    void Drain();

    int m_captureFd;      // the capture file, opened for appending and reading
    int m_redirectFd;     // its duplicate placed on the standard output while redirecting
    int m_savedStdout;    // -1 when the process had no standard output
    int m_savedStderr;
    off_t m_readOffset;
};

} // namespace Quenta
