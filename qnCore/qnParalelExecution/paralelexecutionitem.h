#pragma once

#include <qnCore/qnString/smartstring.h>

namespace boost {
class thread;
}

namespace Quenta {
namespace ParalelExecution {

class IParalelExecutionClient;
namespace Internal {
class CParalelExecutionThread;
}

// One entry of the executor's job list.
struct stParalelExecutionItem
{
    explicit stParalelExecutionItem(IParalelExecutionClient* client = nullptr)
        : m_pClient(client), m_pWorker(nullptr), m_error(L""), m_pThread(nullptr)
    {
    }

    IParalelExecutionClient* m_pClient;
    Internal::CParalelExecutionThread* m_pWorker;
    String::CSmartString<wchar_t> m_error;
    boost::thread* m_pThread;
};

} // namespace ParalelExecution
} // namespace Quenta
