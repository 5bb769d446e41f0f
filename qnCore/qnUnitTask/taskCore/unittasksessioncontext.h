#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnUnitTask/taskCore/sessioncontext.h>

namespace Quenta {
namespace UnitTask {

class CUnitTaskFramework;

// The context a running task receives: counts failures and answers task parameters.
struct stUnitTaskSessionContext : public stSessionContext
{
    stUnitTaskSessionContext(CUnitTaskFramework* framework, stUnitTaskRunSettings* settings)
        : stSessionContext(settings), m_pFramework(framework), m_pTaskRunSettings(settings),
          m_failures(0)
    {
    }

    String::CSmartString<wchar_t> GetTaskParam(String::CSmartString<wchar_t> name);

    CUnitTaskFramework* m_pFramework;
    stUnitTaskRunSettings* m_pTaskRunSettings;
    int m_failures;
};

} // namespace UnitTask
} // namespace Quenta
