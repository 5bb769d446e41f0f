// Text helpers shared by the service framework.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Services {

typedef String::CSmartString<wchar_t> WSTR;

// The string type's "no value" marker.
inline WSTR MakeNullString()
{
    WSTR text;
    text.SetNull();
    return text;
}

// The marker of an absent index or position; a 32-bit value whatever the width of long.
const unsigned long NoIndex = 2147483646UL;

} // namespace Services
} // namespace Quenta
