// One entry of the packed file store's directory.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {

struct stGfsEntry
{
    // The plain file in descriptor mode; empty in archive mode.
    String::CSmartString<wchar_t> sourcePath;
    String::CSmartString<wchar_t> name;
    unsigned int decodedSize = 0;
    unsigned int storedSize = 0;
    unsigned int offset = 0;
};

} // namespace Quenta
