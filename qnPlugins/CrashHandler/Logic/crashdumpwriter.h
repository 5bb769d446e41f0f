// Writes the program's own crash dump (format: doc/crash-dump-format.md). Everything here is
// async-signal-safe: it runs inside the crash signal handler, so it only formats into stack
// buffers and calls write(), open(), read() and close().
#pragma once

#include <csignal>
#include <cstdint>

#include <ucontext.h>

namespace Quenta
{

class CCrashDumpWriter
{
public:
    static const int kFormatVersion = 1;
    static const int kMaxFrames = 64;

    enum TenmDumpKind
    {
        DumpCrash = 0,      // a fatal signal
        DumpRequested = 1,  // WriteMinidump or a flagged exception
        DumpTerminate = 2   // std::terminate
    };

    struct stDumpInfo
    {
        TenmDumpKind kind = DumpRequested;
        int signal = 0;
        int code = 0;
        std::uintptr_t faultAddress = 0;
        // Zero-terminated, prepared in normal context; may be null.
        const char* programVersion = nullptr;
        const ucontext_t* context = nullptr;
    };

    // Writes the whole dump to fd; false when a write failed.
    static bool Write(int fd, const stDumpInfo& info);

private:
    CCrashDumpWriter() = delete;
};

} // namespace Quenta
