// One parameter whose text is read only when it is asked for.
#pragma once

#include <qnCore/qnServices/utils/servicesstring.h>

namespace Quenta {
namespace Services {

class IActionParameter
{
public:
    virtual ~IActionParameter() = default;
    virtual WSTR GetValue() = 0;
};

} // namespace Services
} // namespace Quenta
