// Process-wide named developer loggers: running averages and measured intervals.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/chrono/system_clocks.hpp>

namespace Quenta {

class CDebugHelper
{
public:
    class CDebugHelperInternal;

    // Created on first use; a use after its exit-time destruction creates one that lives on.
    static CDebugHelper& Instance();

    void AddAverageValue(const wchar_t* name, double value);
    void StartDuration(const wchar_t* name);
    const boost::chrono::system_clock::duration& StopDuration(const wchar_t* name);
    // One line "<type> [<name>] = <value>" per logger, in name order.
    String::CSmartString<wchar_t> GetStatusText();
    void Clear();
    // Deletes every logger (the name the unit-task run uses).
    void ClearLoggers() { Clear(); }

    CDebugHelper();
    ~CDebugHelper();
    CDebugHelper(const CDebugHelper&) = delete;
    CDebugHelper& operator=(const CDebugHelper&) = delete;

private:
    CDebugHelperInternal* m_pInternal;
};

} // namespace Quenta
