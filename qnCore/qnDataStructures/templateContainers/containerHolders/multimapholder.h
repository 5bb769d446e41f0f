#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHolders/keyedholder.h>

#include <map>

namespace Quenta {
namespace Containers {

// Any number of elements a key, in insertion order within the key.
template <class Key, class T, class Allocator>
class MultiMapHolder : public KeyedHolder<Key, T, Allocator, std::multimap<Key, T*>, false>
{
};

} // namespace Containers
} // namespace Quenta
