#pragma once

namespace Quenta {
namespace UnitTask {

// Remembers the last place a task said it passed.
class CUnitTaskLog
{
public:
    CUnitTaskLog() : m_line(0), m_file(nullptr), m_value(0) {}
    virtual ~CUnitTaskLog() {}

    virtual void SetPassPoint(const char* file, int line, unsigned value)
    {
        m_file = file;
        m_line = line;
        m_value = value;
    }

    int GetLine() const { return m_line; }
    const char* GetFile() const { return m_file; }
    unsigned GetValue() const { return m_value; }

private:
    int m_line;
    const char* m_file;
    unsigned m_value;
};

} // namespace UnitTask
} // namespace Quenta
