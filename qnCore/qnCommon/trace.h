// Tracing: every line the program shows or logs goes through these functions to the message
// center, serialised across threads by one trace lock.
#pragma once

#include <qnCore/qnCommon/locationinfo.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace MessageCenter {
class CMessageSourceSimple;
}

namespace Debug {

// A fixed underlying type: callers pass plain ints, and an unknown one is an ordinary error.
enum TenmTraceType : int
{
    TraceTypeLog = 0,     // main log only
    TraceTypeUser = 1,    // console and debugger output, and the main log
    TraceTypeNamed = 2    // the message source of the given name
};

struct stTraceInfo
{
    stTraceInfo(TenmTraceType traceType, const Quenta::stLocationInfo* pLocation)
        : type(traceType), location(pLocation)
    {
    }
    stTraceInfo(int traceType, const Quenta::stLocationInfo* pLocation)
        : type(TenmTraceType(traceType)), location(pLocation)
    {
    }

    TenmTraceType type;
    const Quenta::stLocationInfo* location;
};

// Tag of the progress-text functions; not read.
struct stTraceToSourceTag
{
};

// Note: a call whose first printf argument is a string of the format's width selects the
// named overload below. Pass a null name (or use QN_TRACEW / QN_TRACEA) for such texts.
void TraceW(const stTraceInfo& info, const wchar_t* format, ...);
void TraceA(const stTraceInfo& info, const char* format, ...);
// The name chooses the source when the type is 2; ignored otherwise.
void TraceW(const stTraceInfo& info, const wchar_t* sourceName, const wchar_t* format, ...);
void TraceA(const stTraceInfo& info, const char* sourceName, const char* format, ...);

// Progress texts ("status", "operation") through the template source; the name travels as
// the message parameter "channel".
void TraceToSource(const stTraceToSourceTag& tag, const char* sourceName, const wchar_t* format,
                   ...);
void TraceToSource(const stTraceToSourceTag& tag, const char* sourceName, const char* format, ...);
void TraceToSource(const stTraceToSourceTag& tag, const wchar_t* format, ...);
void TraceToSource(const stTraceToSourceTag& tag, const char* format, ...);

void SendTraceA(int type, String::CSmartString<char> text, const char* sourceName,
                const Quenta::stLocationInfo* location);
void SendTraceW(int type, String::CSmartString<wchar_t> text, const wchar_t* sourceName,
                const Quenta::stLocationInfo* location);

// Type 0 main source, 1 trace source, 2 the named source (created on first use).
template <class TChar>
Quenta::MessageCenter::CMessageSourceSimple& GetMessageSourceByType(int type, const TChar* name);

// True while the calling thread delivers a trace; a trace started from inside a delivery
// (an output, a channel or an exception hook) is dropped instead of waiting on itself.
bool IsTraceInProgress();

// Holds the trace lock while the message center's tables change, so no delivery on another
// thread reads them meanwhile (or writes into an output being deleted). A thread that already
// holds it (a change made from inside a delivery, or a nested change) takes nothing.
class CTraceTablesLock
{
public:
    CTraceTablesLock();
    ~CTraceTablesLock();
    CTraceTablesLock(const CTraceTablesLock&) = delete;
    CTraceTablesLock& operator=(const CTraceTablesLock&) = delete;

private:
    bool m_bLocked;
};

} // namespace Debug
} // namespace Quenta

// Trace with the current location; the text may start with a string argument.
#define QN_TRACEW(type, ...)                                                                   \
    do {                                                                                       \
        const Quenta::stLocationInfo qnTraceLocation_ = QN_LOCATION_INFO();                    \
        Quenta::Debug::TraceW(Quenta::Debug::stTraceInfo(type, &qnTraceLocation_),            \
                              static_cast<const wchar_t*>(nullptr), __VA_ARGS__);              \
    } while (0)
#define QN_TRACEA(type, ...)                                                                   \
    do {                                                                                       \
        const Quenta::stLocationInfo qnTraceLocation_ = QN_LOCATION_INFO();                    \
        Quenta::Debug::TraceA(Quenta::Debug::stTraceInfo(type, &qnTraceLocation_),            \
                              static_cast<const char*>(nullptr), __VA_ARGS__);                 \
    } while (0)
// Trace of type 2 to the source of the given name.
#define QN_TRACEW_TO(name, ...)                                                                \
    do {                                                                                       \
        const Quenta::stLocationInfo qnTraceLocation_ = QN_LOCATION_INFO();                    \
        Quenta::Debug::TraceW(Quenta::Debug::stTraceInfo(2, &qnTraceLocation_), name,         \
                              __VA_ARGS__);                                                    \
    } while (0)
