#pragma once

namespace Quenta
{
namespace Orm
{

// Which value of a property a read selects. Fixed to int: callers pass plain numbers, and an
// unknown one must reach the "not implemented" path as a value.
enum TenmSerializationMode : int {
    // Only in the value lists: the current value when modified, else null.
    enmSerializationModeModifiedOrNull = 0,
    enmSerializationModeCurrent = 1,
    enmSerializationModeOriginal = 2,
    enmSerializationModeNull = 3
};

// The state of a persistent object as its entity manager's queue reports it.
enum TenmObjectState {
    ObjectStateUnmanaged = 0,
    ObjectStateNew = 1,
    ObjectStateModified = 2,
    ObjectStateRemoved = 3,
    ObjectStateManaged = 4
};

// The values an identity-map key is built from; 0 only in arguments, for both kinds.
enum TIdentityMapType { IdentityMapBoth = 0, IdentityMapOriginal = 1, IdentityMapCurrent = 2 };

} // namespace Orm
} // namespace Quenta
