/*
 * Sets LC_ALL before LC_NUMERIC, since the reverse order would undo the latter.
 */
#include "processlocale.h"

#include <clocale>

namespace Quenta {

bool SetProcessLocale()
{
    const bool utf8 = std::setlocale(LC_ALL, "C.UTF-8") != nullptr;
    std::setlocale(LC_NUMERIC, "C");
    return utf8;
}

} // namespace Quenta
