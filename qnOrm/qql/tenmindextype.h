#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The kind of a table index; a 32-bit value, so any number can be stored and prints empty.
enum TenmIndexType : int
{
    enmIndexTypeUnique = 0,
    enmIndexTypeIndex = 1,
};

// The SQL word of an index kind: "UNIQUE", "INDEX", or the empty text for any other value.
String::CSmartString<wchar_t> GetEnumValueText(TenmIndexType type);

} // namespace Qql
} // namespace Orm
} // namespace Quenta
