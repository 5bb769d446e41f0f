#pragma once

#include <qnOrm/queryCreator/stentitycolumn.h>
#include <qnOrm/queryCreator/stentityrelation.h>

#include <vector>

namespace Quenta {
namespace Orm {
namespace Qql {

// What the data-manipulation creator reads of an entity map: its table, all fields in
// registration order, the key fields in key order and the owner-side associations in order.
struct stEntityTable
{
    String::CSmartString<wchar_t> name = String::CSmartString<wchar_t>(L"");
    std::vector<stEntityColumn> fields;
    std::vector<stEntityColumn> keyFields;
    std::vector<stEntityRelation> ownerAssociations;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
