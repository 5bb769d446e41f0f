#pragma once

namespace Quenta {
namespace Orm {

// How the members of a condition group combine.
enum TenmGroupOperatorType : int
{
    enmGroupOperatorAnd = 0,
    enmGroupOperatorOr = 1,
};

} // namespace Orm
} // namespace Quenta
