// State shared by standard-output redirectors: the redirecting flag and the collected bytes.
#pragma once

#include <qnCore/qnSystem/ioutputredirector.h>

namespace Quenta {

class CStdoutRedirectorBase : public IOutputRedirector
{
public:
    void Clear() override { m_output.clear(); }
    bool IsRedirecting() const { return m_bRedirecting; }

protected:
    CStdoutRedirectorBase() : m_bRedirecting(false) {}

    bool m_bRedirecting;
    std::string m_output;
};

} // namespace Quenta
