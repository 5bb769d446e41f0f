#include <qnCore/qnCommon/trace.h>

#include <qnCore/qnCommon/tracecapture.h>
#include <qnCore/qnCommon/tracetaken.h>
#include <qnCore/qnCommon/traceerror.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messagecenterimpl.h>
#include <qnCore/qnMessageCenter/messagesourcesimple.h>
#include <qnCore/qnMessageCenter/messagesourcetemplates.h>

#include <boost/thread/mutex.hpp>

#include <cstdarg>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Quenta {
namespace Debug {

namespace {

// Never destroyed, so traces from exit-time destructors still find it.
boost::mutex& TraceLock()
{
    static boost::mutex* lock = new boost::mutex();
    return *lock;
}

// Created before main so the first traces of several threads share one lock.
struct stTraceLockInit
{
    stTraceLockInit() { TraceLock(); }
} g_traceLockInit;

thread_local bool t_bInTrace = false;
thread_local CTraceCapture* t_pCapture = nullptr;

// Holds the trace lock for one delivery and marks the thread as delivering.
class CTraceGuard
{
public:
    CTraceGuard() : m_lock(TraceLock()) { t_bInTrace = true; }
    ~CTraceGuard() { t_bInTrace = false; }

private:
    boost::mutex::scoped_lock m_lock;
};

bool IsKnownType(int type)
{
    return (type >= 0 && type <= 2) || type == TraceTypeError;
}

[[noreturn]] void ThrowUnknownTraceType()
{
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"Unknown trace type"));
}

String::CSmartString<wchar_t> ToWideName(const wchar_t* name)
{
    return String::CSmartString<wchar_t>(name);
}

String::CSmartString<wchar_t> ToWideName(const char* name)
{
    return String::ConvertToWideLenient(name);
}

bool Capture(std::function<void()> delivery);

void SendToTemplates(const char* sourceName, const String::CSmartString<wchar_t>& text)
{
    if (t_bInTrace)
        return;
    if (t_pCapture) {
        const bool bNamed = sourceName != nullptr;
        const std::string name = bNamed ? sourceName : "";
        Capture([bNamed, name, text]() { SendToTemplates(bNamed ? name.c_str() : nullptr, text); });
        return;
    }
    const String::CSmartString<wchar_t> name = String::ConvertToWideLenient(sourceName);
    CTraceGuard guard;
    Quenta::MessageCenter::CMessageCenter::Instance().GetBuiltIns().m_templateSource.Send(text,
                                                                                          name);
}

String::CSmartString<wchar_t> FormatWide(const wchar_t* format, va_list args)
{
    String::CSmartString<wchar_t> text;
    text.FormatV(format, args);
    return text;
}

String::CSmartString<char> FormatNarrow(const char* format, va_list args)
{
    String::CSmartString<char> text;
    text.FormatV(format, args);
    return text;
}

} // namespace

bool IsTraceInProgress()
{
    return t_bInTrace;
}

CTraceTablesLock::CTraceTablesLock() : m_bLocked(!t_bInTrace)
{
    if (!m_bLocked)
        return;
    TraceLock().lock();
    t_bInTrace = true;
}

CTraceTablesLock::~CTraceTablesLock()
{
    if (!m_bLocked)
        return;
    t_bInTrace = false;
    TraceLock().unlock();
}

template <class TChar>
Quenta::MessageCenter::CMessageSourceSimple& GetMessageSourceByType(int type, const TChar* name)
{
    Quenta::MessageCenter::CMessageCenter& center = Quenta::MessageCenter::CMessageCenter::Instance();
    switch (type) {
    case 0:
        return center.GetBuiltIns().m_mainSource;
    case 1:
        return center.GetBuiltIns().m_traceSource;
    case TraceTypeError:
        center.GetBuiltIns();
        return *center.GetOrCreateNamedSource(kErrorSourceName);
    case 2: {
        center.GetBuiltIns();
        Quenta::MessageCenter::CMessageSourceSimple* source =
            center.GetOrCreateNamedSource(ToWideName(name).c_str());
        if (!source)
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Source [%ts] is not a simple message source", ToWideName(name).c_str()));
        return *source;
    }
    default:
        ThrowUnknownTraceType();
    }
}

template Quenta::MessageCenter::CMessageSourceSimple& GetMessageSourceByType<char>(int, const char*);
template Quenta::MessageCenter::CMessageSourceSimple&
GetMessageSourceByType<wchar_t>(int, const wchar_t*);

namespace {

bool HasOutput(const Quenta::MessageCenter::IMessageSource& source)
{
    Quenta::MessageCenter::CMessageCenterImpl* pCenter = source.GetCenter();
    return pCenter == nullptr || pCenter->HasConnectedOutput(source.GetHandle());
}

// Whether SendTrace would deliver to any output. Disabled traces (the SQL of every statement,
// the main log without a log file) cost only this, not their formatting.
template <class TChar>
bool IsTaken(int type, const TChar* sourceName)
{
    if (!IsKnownType(type))
        ThrowUnknownTraceType();
    if (t_bInTrace)
        return false;
    // Captured traces are delivered later, to the outputs connected then.
    if (t_pCapture)
        return true;
    CTraceGuard guard;
    return HasOutput(GetMessageSourceByType(type, sourceName));
}

bool IsTemplateTaken()
{
    if (t_bInTrace)
        return false;
    if (t_pCapture)
        return true;
    CTraceGuard guard;
    return HasOutput(
        Quenta::MessageCenter::CMessageCenter::Instance().GetBuiltIns().m_templateSource);
}

} // namespace

bool IsTraceTaken(int type, const wchar_t* sourceName)
{
    return IsTaken(type, sourceName);
}

namespace {

template <class TChar>
void SendTrace(int type, const String::CSmartString<TChar>& text, const TChar* sourceName,
               const Quenta::stLocationInfo* location)
{
    // Checked before locking: the exception's creation hook may trace.
    if (!IsKnownType(type))
        ThrowUnknownTraceType();
    if (t_bInTrace)
        return;
    if (t_pCapture) {
        const bool bNamed = sourceName != nullptr;
        const std::basic_string<TChar> name = bNamed ? sourceName : std::basic_string<TChar>();
        const Quenta::stLocationInfo place = location ? *location : Quenta::stLocationInfo();
        const bool bPlaced = location != nullptr;
        Capture([type, text, bNamed, name, place, bPlaced]() {
            SendTrace(type, text, bNamed ? name.c_str() : nullptr, bPlaced ? &place : nullptr);
        });
        return;
    }
    CTraceGuard guard;
    const Quenta::stLocationInfo copy = location ? *location : Quenta::stLocationInfo();
    GetMessageSourceByType(type, sourceName).Send(&copy, text.c_str());
}

} // namespace


struct CTraceCapture::CTraces::Private
{
    std::vector<std::function<void()>> deliveries;
};

struct CaptureAccess
{
    static void Add(CTraceCapture& capture, std::function<void()> delivery)
    {
        if (!capture.m_traces.m_d)
            capture.m_traces.m_d.reset(new CTraceCapture::CTraces::Private);
        capture.m_traces.m_d->deliveries.push_back(std::move(delivery));
    }
};

namespace {

bool Capture(std::function<void()> delivery)
{
    if (!t_pCapture)
        return false;
    CaptureAccess::Add(*t_pCapture, std::move(delivery));
    return true;
}

} // namespace

CTraceCapture::CTraces::CTraces() = default;
CTraceCapture::CTraces::CTraces(CTraces&&) noexcept = default;
CTraceCapture::CTraces& CTraceCapture::CTraces::operator=(CTraces&&) noexcept = default;
CTraceCapture::CTraces::~CTraces() = default;

bool CTraceCapture::CTraces::IsEmpty() const
{
    return !m_d || m_d->deliveries.empty();
}

void CTraceCapture::CTraces::Replay()
{
    if (!m_d)
        return;
    std::vector<std::function<void()>> deliveries;
    deliveries.swap(m_d->deliveries);
    for (const std::function<void()>& delivery : deliveries)
        delivery();
}

CTraceCapture::CTraceCapture() : m_pPrevious(t_pCapture)
{
    t_pCapture = this;
}

CTraceCapture::~CTraceCapture()
{
    t_pCapture = m_pPrevious;
}

CTraceCapture::CTraces CTraceCapture::Take()
{
    CTraces taken;
    std::swap(taken.m_d, m_traces.m_d);
    return taken;
}

void SendTraceA(int type, String::CSmartString<char> text, const char* sourceName,
                const Quenta::stLocationInfo* location)
{
    SendTrace(type, text, sourceName, location);
}

void SendTraceW(int type, String::CSmartString<wchar_t> text, const wchar_t* sourceName,
                const Quenta::stLocationInfo* location)
{
    SendTrace(type, text, sourceName, location);
}

void TraceW(const stTraceInfo& info, const wchar_t* format, ...)
{
    if (!IsTaken(info.type, static_cast<const wchar_t*>(nullptr)))
        return;
    va_list args;
    va_start(args, format);
    const String::CSmartString<wchar_t> text = FormatWide(format, args);
    va_end(args);
    SendTraceW(info.type, text, nullptr, info.location);
}

void TraceA(const stTraceInfo& info, const char* format, ...)
{
    if (!IsTaken(info.type, static_cast<const char*>(nullptr)))
        return;
    va_list args;
    va_start(args, format);
    const String::CSmartString<char> text = FormatNarrow(format, args);
    va_end(args);
    SendTraceA(info.type, text, nullptr, info.location);
}

void TraceW(const stTraceInfo& info, const wchar_t* sourceName, const wchar_t* format, ...)
{
    if (!IsTaken(info.type, sourceName))
        return;
    va_list args;
    va_start(args, format);
    const String::CSmartString<wchar_t> text = FormatWide(format, args);
    va_end(args);
    SendTraceW(info.type, text, sourceName, info.location);
}

void TraceA(const stTraceInfo& info, const char* sourceName, const char* format, ...)
{
    if (!IsTaken(info.type, sourceName))
        return;
    va_list args;
    va_start(args, format);
    const String::CSmartString<char> text = FormatNarrow(format, args);
    va_end(args);
    SendTraceA(info.type, text, sourceName, info.location);
}

void TraceToSource(const stTraceToSourceTag&, const char* sourceName, const wchar_t* format, ...)
{
    if (!IsTemplateTaken())
        return;
    va_list args;
    va_start(args, format);
    const String::CSmartString<wchar_t> text = FormatWide(format, args);
    va_end(args);
    SendToTemplates(sourceName, text);
}

void TraceToSource(const stTraceToSourceTag&, const char* sourceName, const char* format, ...)
{
    if (!IsTemplateTaken())
        return;
    va_list args;
    va_start(args, format);
    const String::CSmartString<char> text = FormatNarrow(format, args);
    va_end(args);
    SendToTemplates(sourceName, String::ConvertToWideLenient(text));
}

void TraceToSource(const stTraceToSourceTag&, const wchar_t* format, ...)
{
    if (!IsTemplateTaken())
        return;
    va_list args;
    va_start(args, format);
    const String::CSmartString<wchar_t> text = FormatWide(format, args);
    va_end(args);
    SendToTemplates(nullptr, text);
}

void TraceToSource(const stTraceToSourceTag&, const char* format, ...)
{
    if (!IsTemplateTaken())
        return;
    va_list args;
    va_start(args, format);
    const String::CSmartString<char> text = FormatNarrow(format, args);
    va_end(args);
    SendToTemplates(nullptr, String::ConvertToWideLenient(text));
}

} // namespace Debug
} // namespace Quenta
