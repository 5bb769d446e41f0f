#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHolders/keyedholder.h>

#include <map>

namespace Quenta {
namespace Containers {

// One element a key; inserting under a known key replaces the element.
template <class Key, class T, class Allocator>
class MapHolder : public KeyedHolder<Key, T, Allocator, std::map<Key, T*>, true>
{
};

} // namespace Containers
} // namespace Quenta
