#pragma once

#include <qnCore/qnString/smartstring.h>

#include <utility>
#include <vector>

namespace Quenta {
namespace Orm {
namespace Qql {

// What the data-manipulation creator reads of an owner-side association map.
struct stEntityRelation
{
    // The constraint name.
    String::CSmartString<wchar_t> name = String::CSmartString<wchar_t>(L"");
    // The table of the referenced (inverse) entity.
    String::CSmartString<wchar_t> table = String::CSmartString<wchar_t>(L"");
    bool bDeferred = false;
    // Own foreign-key column, referenced column; in the order of the association's fields.
    std::vector<std::pair<String::CSmartString<wchar_t>, String::CSmartString<wchar_t>>>
        columnPairs;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
