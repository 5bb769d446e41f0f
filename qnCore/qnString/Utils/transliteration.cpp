#include "stringutils.h"

namespace String {

CSmartString<wchar_t> Transliterate(const wchar_t* text)
{
    return CSmartString<wchar_t>(text ? text : L"");
}

} // namespace String
