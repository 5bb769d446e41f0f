// One recipient of an e-mail and this recipient's merge variables (JSON object text, UTF-8).
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Kestel {

struct stEmailRecipient
{
    String::CSmartString<char> address;
    String::CSmartString<char> vars;
};

} // namespace Kestel
