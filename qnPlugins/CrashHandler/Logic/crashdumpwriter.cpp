/*
 * Formats a crash dump as lines of text and writes it straight to a file descriptor, holding
 * nothing back between calls. CCrashDumpWriter::Write sets the order: a header of named fields,
 * then registers, stack frames and memory maps, each of these three closed by its own end line.
 * One CDumpOutput is passed through the helpers and remembers a failed write, after which its
 * output calls do nothing. Write returns that remembered state.
 */
#include <qnPlugins/CrashHandler/Logic/crashdumpwriter.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace Quenta
{

namespace
{

// Small output helper that never allocates: every number is formatted into a stack buffer.
class CDumpOutput
{
public:
    explicit CDumpOutput(int fd) : m_fd(fd), m_bOk(true) {}

    bool IsOk() const { return m_bOk; }

    // A short write is continued from where it stopped, and an interrupted one is tried again.
    // Once m_bOk is false it stays so, which lets callers write on without checking after every
    // call.
    void Raw(const char* data, std::size_t size)
    {
        while (m_bOk && size > 0) {
            const ssize_t written = ::write(m_fd, data, size);
            if (written < 0 && errno == EINTR)
                continue;
            // Zero counts as a failure too, since retrying without progress could loop forever.
            if (written <= 0) {
                m_bOk = false;
                return;
            }
            data += written;
            size -= static_cast<std::size_t>(written);
        }
    }

    void Text(const char* text) { Raw(text, std::strlen(text)); }

    // Digits come out last to first, so the buffer is filled backwards from its end. For -42 the
    // loop stores 2, then 4, then the sign goes in front, and Raw gets three characters.
    void Decimal(long long value)
    {
        char buffer[24];
        char* end = buffer + sizeof(buffer);
        char* p = end;
        const bool bNegative = value < 0;
        // Negating in unsigned arithmetic also covers the smallest long long, whose magnitude does
        // not fit the signed type.
        unsigned long long magnitude =
            bNegative ? 0ULL - static_cast<unsigned long long>(value)
                      : static_cast<unsigned long long>(value);
        do {
            *--p = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (bNegative)
            *--p = '-';
        Raw(p, static_cast<std::size_t>(end - p));
    }

    // The width is fixed, with leading zeros kept. For 0x1f the shift is 4 at i = 14, giving 1,
    // and 0 at i = 15, giving f.
    void Hex(unsigned long long value)
    {
        static const char kDigits[] = "0123456789abcdef";
        char buffer[18];
        buffer[0] = '0';
        buffer[1] = 'x';
        for (int i = 0; i < 16; ++i)
            buffer[2 + i] = kDigits[(value >> (4 * (15 - i))) & 0xf];
        Raw(buffer, sizeof(buffer));
    }

    void Field(const char* name, long long value)
    {
        Text(name);
        Text(": ");
        Decimal(value);
        Text("\n");
    }

    void HexField(const char* name, unsigned long long value)
    {
        Text(name);
        Text(": ");
        Hex(value);
        Text("\n");
    }

private:
    int m_fd;
    bool m_bOk;
};

const char* KindName(CCrashDumpWriter::TenmDumpKind kind)
{
    switch (kind) {
    case CCrashDumpWriter::DumpCrash:
        return "crash";
    case CCrashDumpWriter::DumpTerminate:
        return "terminate";
    case CCrashDumpWriter::DumpRequested:
        break;
    }
    return "requested";
}

void WriteRegisters(CDumpOutput& out, const ucontext_t* context)
{
    out.Text("registers:\n");
#if defined(__x86_64__)
    if (context) {
        static const char* const kNames[] = {
            "r8",  "r9",  "r10", "r11", "r12",    "r13",    "r14", "r15",
            "rdi", "rsi", "rbp", "rbx", "rdx",    "rax",    "rcx", "rsp",
            "rip", "efl", "csgsfs", "err", "trapno", "oldmask", "cr2"};
        // The names stand in the index order of gregs, so moving one in the table would label
        // another register's value with it. The second bound keeps the loop inside the table if
        // NGREG is larger.
        for (int i = 0; i < NGREG && i < static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
             ++i) {
            out.HexField(kNames[i],
                         static_cast<unsigned long long>(context->uc_mcontext.gregs[i]));
        }
    }
#elif defined(__aarch64__)
    if (context) {
        char name[4] = {'x', '0', '0', '\0'};
        for (int i = 0; i < 31; ++i) {
            name[1] = static_cast<char>('0' + i / 10);
            name[2] = static_cast<char>('0' + i % 10);
            out.HexField(name, context->uc_mcontext.regs[i]);
        }
        out.HexField("sp", context->uc_mcontext.sp);
        out.HexField("pc", context->uc_mcontext.pc);
        out.HexField("pstate", context->uc_mcontext.pstate);
    }
#else
    (void)context;
#endif
    out.Text("end-registers\n");
}

void WriteMaps(CDumpOutput& out)
{
    out.Text("maps:\n");
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps >= 0) {
        char buffer[4096];
        // Starts true so that a map list that yields no bytes adds no blank line before the end
        // line.
        bool bEndsWithNewline = true;
        for (;;) {
            const ssize_t count = ::read(maps, buffer, sizeof(buffer));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            out.Raw(buffer, static_cast<std::size_t>(count));
            bEndsWithNewline = buffer[count - 1] == '\n';
        }
        ::close(maps);
        if (!bEndsWithNewline)
            out.Text("\n");
    }
    out.Text("end-maps\n");
}

} // namespace

bool CCrashDumpWriter::Write(int fd, const stDumpInfo& info)
{
    CDumpOutput out(fd);
    out.Text("QNDMP1\n");
    out.Field("version", kFormatVersion);
    out.Text("kind: ");
    out.Text(KindName(info.kind));
    out.Text("\n");
    out.Field("signal", info.signal);
    out.Field("code", info.code);
    out.HexField("address", info.faultAddress);
    out.Field("pid", static_cast<long long>(::getpid()));
    struct timespec now;
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        now.tv_sec = 0;
    out.Field("time", static_cast<long long>(now.tv_sec));
    out.Text("program: ");
    out.Text(info.programVersion ? info.programVersion : "");
    out.Text("\n");
    WriteRegisters(out, info.context);

    out.Text("frames:\n");
    void* frames[kMaxFrames];
    // backtrace() was called once at install, so its library is loaded and this allocates nothing.
    const int count = ::backtrace(frames, kMaxFrames);
    // This call writes to fd itself, past CDumpOutput. The text still comes out in order because
    // CDumpOutput does not buffer.
    if (count > 0 && out.IsOk())
        ::backtrace_symbols_fd(frames, count, fd);
    out.Text("end-frames\n");

    WriteMaps(out);
    // Left out once a write through CDumpOutput has failed, because Raw then writes nothing more.
    out.Text("end\n");
    return out.IsOk();
}

} // namespace Quenta
