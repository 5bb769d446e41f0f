#pragma once

namespace Quenta
{
namespace Orm
{

// Whether an owner-side association must hold an object.
struct RequiredAssociation {
    static constexpr bool kRequired = true;
};
struct OptionalAssociation {
    static constexpr bool kRequired = false;
};

// Whether an owner-side association leads to the owner's own entity.
struct NormalAssociation {
    static constexpr bool kSelfReferring = false;
};
struct SelfReferringAssociation {
    static constexpr bool kSelfReferring = true;
};

} // namespace Orm
} // namespace Quenta
