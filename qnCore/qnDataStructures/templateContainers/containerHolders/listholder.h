#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHolders/sequenceholder.h>

#include <list>
#include <utility>

namespace Quenta {
namespace Containers {

namespace HolderNames {
inline constexpr char kListHolder[] = "ListHodler";
inline constexpr wchar_t kListHolderTitle[] = L"Requested item is out of ListHolder bounds";
} // namespace HolderNames

// A linked sequence of elements stored as the allocator makes them. Positions stay valid while
// other elements are inserted or removed.
template <class T, class Allocator>
class ListHolder : public SequenceHolder<T, Allocator, std::list<T*>, HolderNames::kListHolder,
                                         HolderNames::kListHolderTitle>
{
    using Base = SequenceHolder<T, Allocator, std::list<T*>, HolderNames::kListHolder,
                                HolderNames::kListHolderTitle>;

public:
    using typename Base::const_iterator;
    using typename Base::iterator;

    // Constructs a U and appends it; the list owns the new object itself (no copy is made).
    template <class U = T, class... Args>
    U& AddNew(Args&&... args)
    {
        U* pNew = new U(std::forward<Args>(args)...);
        this->Append(pNew);
        return *pNew;
    }

    // Stores what the allocator makes of the element in front of position.
    iterator Insert(const_iterator position, const T& element)
    {
        T* pStored = Allocator::Allocate(element);
        return Adopt(position, pStored);
    }
    using Base::Insert;

    // Takes over an element in front of position without copying it.
    iterator Adopt(const_iterator position, T* pElement)
    {
        try {
            return this->GetSequence().insert(position, pElement);
        } catch (...) {
            Allocator::Free(pElement);
            throw;
        }
    }

    // Frees the element at position and unlinks it; answers its successor.
    iterator Erase(const_iterator position)
    {
        T* pElement = *position;
        iterator next = this->GetSequence().erase(position);
        Allocator::Free(pElement);
        return next;
    }

    // Unlinks the element at position and hands it to the caller, who owns it from then on.
    T* Detach(const_iterator position, iterator* pNext = nullptr)
    {
        T* pElement = *position;
        iterator next = this->GetSequence().erase(position);
        if (pNext != nullptr)
            *pNext = next;
        return pElement;
    }
};

template <class T, class Allocator>
using ListHolderIterator = SequenceHolderIterator<
    SequenceHolder<T, Allocator, std::list<T*>, HolderNames::kListHolder,
                   HolderNames::kListHolderTitle>,
    T>;

} // namespace Containers
} // namespace Quenta
