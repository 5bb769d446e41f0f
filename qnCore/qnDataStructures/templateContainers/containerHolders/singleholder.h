#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>

#include <typeinfo>

namespace Quenta {
namespace Containers {

// Tells apart two single holders of one type in one class.
struct NullParameter {};
struct stFirst {};
struct stSecond {};

// Zero or one element, stored as the allocator makes it.
template <class T, class Allocator, class Parameter = NullParameter>
class SingleHolder
{
public:
    SingleHolder() = default;
    SingleHolder(const SingleHolder& other)
    {
        static_assert(Allocator::kCopyable, "a holder over this allocator cannot be copied");
        if (other.m_pElement != nullptr)
            m_pElement = Allocator::Allocate(*other.m_pElement);
    }
    SingleHolder& operator=(const SingleHolder& other)
    {
        static_assert(Allocator::kCopyable, "a holder over this allocator cannot be copied");
        if (&other == this)
            return *this;
        if (other.m_pElement == nullptr)
            Clear();
        else
            Replace(Allocator::Allocate(*other.m_pElement));
        return *this;
    }
    ~SingleHolder() { Clear(); }

    // The copy is made first, so setting the held element again or a failing copy loses nothing.
    void Set(const T& element) { Replace(Allocator::Allocate(element)); }
    void Set(T* pElement)
    {
        if (pElement == nullptr)
            Clear();
        else if (pElement != m_pElement)
            Replace(Allocator::Allocate(pElement));
    }

    T& Get() const
    {
        if (m_pElement == nullptr) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Can't get item from SingleHolder because is empty",
                "Error getting object [%s] from SingleHolder",
                Quenta::DataStructureTypeName(typeid(T)).c_str()));
        }
        return *m_pElement;
    }
    T* GetPointer() const { return m_pElement; }
    bool IsSet() const { return m_pElement != nullptr; }
    bool IsEmpty() const { return m_pElement == nullptr; }

    void Clear()
    {
        T* pOld = m_pElement;
        m_pElement = nullptr;
        if (pOld != nullptr)
            Allocator::Free(pOld);
    }

private:
    void Replace(T* pNew)
    {
        T* pOld = m_pElement;
        m_pElement = pNew;
        if (pOld != nullptr && pOld != pNew)
            Allocator::Free(pOld);
    }

    T* m_pElement = nullptr;
};

} // namespace Containers
} // namespace Quenta
