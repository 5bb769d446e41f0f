// The parameter line of a message: "PARAMS: `key`:`value`, ...\n", empty without parameters.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace MessageCenter {

struct stMessageInfoCourier;

String::CSmartString<wchar_t> FormatMessageParams(const stMessageInfoCourier& message);

} // namespace MessageCenter
} // namespace Quenta
