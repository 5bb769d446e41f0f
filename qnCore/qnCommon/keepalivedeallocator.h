// Deleter for objects held by boost::shared_ptr without ownership: their creator deletes them.
#pragma once

namespace Quenta {

template <class T>
struct KeepAliveDeallocator
{
    void operator()(T*) const noexcept {}
};

} // namespace Quenta
