#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Database {
namespace Drivers {

// One column of a result: its declared size, name and the kind of value the driver saw.
struct data_column_info
{
    // Type codes.
    static constexpr unsigned int kTypeNull = 0;
    static constexpr unsigned int kTypeFloat = 5;
    static constexpr unsigned int kTypeInteger = 10;
    static constexpr unsigned int kTypeOther = 252;
    static constexpr unsigned int kTypeText = 254;

    unsigned int size = 0;
    String::CSmartString<wchar_t> name = String::CSmartString<wchar_t>(L"");
    unsigned int type = kTypeNull;
};

} // namespace Drivers
} // namespace Database
} // namespace Quenta
