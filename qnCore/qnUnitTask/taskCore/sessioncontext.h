#pragma once

#include <qnCore/qnUnitTask/taskCore/unittaskoutput.h>

namespace Quenta {
namespace UnitTask {

class CUnitTaskLog;
struct stUnitTaskRunSettings;

// Shows the messages of a run and knows the element being visited.
struct stSessionContext
{
    explicit stSessionContext(stUnitTaskRunSettings* settings);
    virtual ~stSessionContext();

    virtual void ShowInfo(const char* file, int line, const char* message, TenmOutputType type);
    virtual void ShowInfo(const wchar_t* text, TenmOutputType type);
    virtual void ShowInfo(const char* text, TenmOutputType type);
    virtual void ShowInfoFormat(const wchar_t* format, ...);

    void SetPassPoint(const char* file, int line, unsigned value);

    stUnitTaskRunSettings* m_pRunSettings;
    CUnitTaskOutput* m_pOutput;
    CUnitTaskLog* m_pLog;
    CElement* m_pCurrentElement;

private:
    stSessionContext(const stSessionContext&) = delete;
    stSessionContext& operator=(const stSessionContext&) = delete;

    bool m_bOwnOutput;
    bool m_bOwnLog;
};

} // namespace UnitTask
} // namespace Quenta
