#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// What the data-manipulation creator reads of one field map: its column and how it is defined.
struct stEntityColumn
{
    String::CSmartString<wchar_t> column = String::CSmartString<wchar_t>(L"");
    // A QQL data type word.
    String::CSmartString<wchar_t> dataType = String::CSmartString<wchar_t>(L"integer");
    // -1 for no size.
    int size = -1;
    bool bAllowsNull = true;
    // SQL literal text; the null text for none.
    String::CSmartString<wchar_t> defaultText =
        String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    bool bCaseSensitive = true;
    bool bAutoIncrement = false;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
