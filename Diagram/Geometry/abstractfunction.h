#pragma once

#include <cstdint>

namespace Function {

// Marks an unused parameter position of a function object.
struct NullParam {
};

// Outcome codes of the last call of a function object.
enum : int32_t {
    StateNone = 0,       // not called, or called without a result
    StateNotApplicable = 1, // the target had no such interface or type
    StateTrue = 2,
    StateFalse = 3,
};

// A callable with no arguments that records the outcome of its last call. Function objects are
// ordered by creation (their serial), so notification order does not depend on addresses.
class CAbstract
{
public:
    CAbstract();
    CAbstract(const CAbstract&) = delete;
    CAbstract& operator=(const CAbstract&) = delete;
    virtual ~CAbstract();

    virtual void Invoke() {}

    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    uint64_t GetSerial() const { return m_serial; }

    // Orders function objects by creation.
    struct SerialLess {
        bool operator()(const CAbstract* a, const CAbstract* b) const
        {
            return a->m_serial < b->m_serial;
        }
    };

private:
    int32_t m_state = StateNone;
    uint64_t m_serial;
};

} // namespace Function
