// Refuses path texts that still carry a "$" variable; no variable is defined.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {

class CPathConstantsHelper
{
public:
    static String::CSmartString<wchar_t> ReplaceFilePathConstants(
        String::CSmartString<wchar_t> text);
};

} // namespace Quenta
