// Named text parameters of commands, command contexts and command results.
#pragma once

#include <qnCore/qnServices/utils/servicesstring.h>

namespace Quenta {
namespace Services {

class IActionParameterContainer
{
public:
    virtual ~IActionParameterContainer() = default;
    // A missing name fails with bThrowIfMissing, otherwise answers "(NULL)".
    virtual WSTR GetValue(const WSTR& name, bool bThrowIfMissing) const = 0;
    virtual bool HasValue(const WSTR& name) const = 0;

protected:
    [[noreturn]] static void ThrowUnknownValue(const WSTR& name);
};

} // namespace Services
} // namespace Quenta
