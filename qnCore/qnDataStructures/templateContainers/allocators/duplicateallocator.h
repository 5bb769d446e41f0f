#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>

#include <typeinfo>

namespace Quenta {
namespace Containers {

// Stores the copy that the element's Duplicate makes, and deletes it with the holder.
struct DuplicateAllocator
{
    static constexpr bool kCopyable = true;
    template <class T>
    static T* Allocate(const T& element)
    {
        auto* pCopy = element.Duplicate();
        T* pTyped = dynamic_cast<T*>(pCopy);
        if (pTyped == nullptr) {
            delete pCopy;
            QN_THROW(Quenta::MakeDataStructureException(
                L"Failed to create new object", "Error creating object [%s] using obj.Duplicate()",
                Quenta::DataStructureTypeName(typeid(T)).c_str()));
        }
        return pTyped;
    }
    template <class T>
    static void Free(T* pElement)
    {
        delete pElement;
    }
};

} // namespace Containers
} // namespace Quenta
