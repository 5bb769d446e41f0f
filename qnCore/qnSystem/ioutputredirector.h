// Captures what the process writes to a standard stream.
#pragma once

#include <string>

namespace Quenta {

class IOutputRedirector
{
public:
    virtual ~IOutputRedirector() = default;
    virtual void StartRedirect() = 0;
    virtual void StopRedirect(bool bCollect) = 0;
    virtual std::string GetOutput() = 0;
    virtual void Clear() = 0;
};

} // namespace Quenta
