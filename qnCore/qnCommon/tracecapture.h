// Holds back the traces of the calling thread while it lives, so that work done on a worker
// thread can show its lines later, in order, from the thread that owns the output.
#pragma once

#include <memory>

namespace Quenta {
namespace Debug {

class CTraceCapture
{
public:
    // The traces a capture held back; delivered on the thread that replays them.
    class CTraces
    {
    public:
        CTraces();
        CTraces(CTraces&&) noexcept;
        CTraces& operator=(CTraces&&) noexcept;
        ~CTraces();
        bool IsEmpty() const;
        // Delivers the traces as they were sent, each once.
        void Replay();

        struct Private;

    private:
        std::unique_ptr<Private> m_d;
        friend class CTraceCapture;
        friend struct CaptureAccess;
    };

    // Captures nest: the innermost one on the thread holds the traces.
    CTraceCapture();
    ~CTraceCapture();
    CTraceCapture(const CTraceCapture&) = delete;
    CTraceCapture& operator=(const CTraceCapture&) = delete;

    // The traces held so far; the capture goes on with none.
    CTraces Take();

private:
    CTraces m_traces;
    CTraceCapture* m_pPrevious;
    friend struct CaptureAccess;
};

} // namespace Debug
} // namespace Quenta
