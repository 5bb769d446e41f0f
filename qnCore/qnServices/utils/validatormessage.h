// One message of a validation: its type, the field it is about and its text.
#pragma once

#include <qnCore/qnServices/utils/servicesstring.h>

#include <cstdint>

namespace Quenta {
namespace Services {

// One scale for message types and result states.
enum TenmValidatorState {
    enmValidatorOk = 1,
    enmValidatorWarning = 2,
    enmValidatorError = 3,
};

struct stValidatorMessage
{
    WSTR field; // null or empty: no field shown
    WSTR message;
    std::int32_t type = enmValidatorOk;
};

} // namespace Services
} // namespace Quenta
