/*
 * Holds a sequence of element pointers, with ownership settled by the allocator policy: Allocate
 * makes what is stored, Free releases it. Insert passes through Allocate and then Append, while
 * Clear, which the destructor also uses, frees everything. Generic iteration goes in a circle:
 * CreateIterator hands out an iterator that knows its holder and position, the iterator forwards
 * its calls to the holder, and the holder casts it back to read or move the position. The holder
 * must therefore outlive its iterators.
 */
#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/iinsertable.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/iiterable.h>

#include <iterator>
#include <typeinfo>

namespace Quenta {
namespace Containers {

template <class Holder, class T>
class SequenceHolderIterator;

// The shared mechanics of the list and vector holders over a standard sequence of pointers.
// Name is the holder's name as its out-of-bounds message spells it.
template <class T, class Allocator, class Sequence, const char* Name, const wchar_t* Title>
class SequenceHolder : public IIterable<T>, public IInsertable<T>
{
public:
    using iterator = typename Sequence::iterator;
    using const_iterator = typename Sequence::const_iterator;

    SequenceHolder() = default;
    SequenceHolder(const SequenceHolder& other) : IInterface(), IIterable<T>(), IInsertable<T>()
    {
        static_assert(Allocator::kCopyable, "a holder over this allocator cannot be copied");
        for (T* pElement : other.m_elements)
            Insert(*pElement);
    }
    SequenceHolder& operator=(const SequenceHolder& other)
    {
        static_assert(Allocator::kCopyable, "a holder over this allocator cannot be copied");
        if (&other != this) {
            // Built in full before the swap: if copying throws, this holder keeps its elements,
            // and otherwise the old ones are freed when the copy goes out of scope.
            SequenceHolder copy(other);
            m_elements.swap(copy.m_elements);
        }
        return *this;
    }
    ~SequenceHolder() override { Clear(); }

    // Answers the stored element, not the argument.
    T* Insert(const T& element) override
    {
        T* pStored = Allocator::Allocate(element);
        Append(pStored);
        return pStored;
    }
    T* Insert(T* pElement)
    {
        T* pStored = Allocator::Allocate(pElement);
        Append(pStored);
        return pStored;
    }

    T& GetByPosition(unsigned int position) const
    {
        // With three items, position 2 gives the last one and 3 throws.
        if (position >= m_elements.size()) {
            QN_THROW(Quenta::MakeDataStructureException(
                Title, "Error getting object [%s] from position %u because %s have only %u items.",
                Quenta::DataStructureTypeName(typeid(T)).c_str(), position, Name,
                static_cast<unsigned>(m_elements.size())));
        }
        auto it = m_elements.begin();
        // Jumps directly in a vector but steps node by node through a list, so a loop over
        // positions costs quadratic time there.
        std::advance(it, position);
        return **it;
    }

    unsigned int GetCount() const override { return static_cast<unsigned int>(m_elements.size()); }
    bool IsEmpty() const { return m_elements.empty(); }

    void Clear()
    {
        Sequence elements;
        // Elements leave the holder before the first is freed, so a destructor that looks back at
        // it sees no dangling pointers.
        elements.swap(m_elements);
        for (T* pElement : elements)
            Allocator::Free(pElement);
    }

    // The other holder's elements move behind this one's, none copied; the other is left empty.
    // The same allocator frees them, so ownership moves with the pointers.
    void TakeAll(SequenceHolder& other)
    {
        // Splicing a list into itself is undefined, hence the test. Splice is a std::list member;
        // a holder over another sequence type compiles as long as nothing calls TakeAll.
        if (&other != this)
            m_elements.splice(m_elements.end(), other.m_elements);
    }

    iterator begin() { return m_elements.begin(); }
    iterator end() { return m_elements.end(); }
    const_iterator begin() const { return m_elements.begin(); }
    const_iterator end() const { return m_elements.end(); }

    IIterator<T>* CreateIterator() const override;
    bool IsEnd(const IIterator<T>* pIterator) const override;
    T* Next(IIterator<T>* pIterator) const override;
    void Skip(IIterator<T>* pIterator, int n) const override;

protected:
    // Takes over an element the allocator made (or the holder may own); frees it on failure.
    void Append(T* pStored)
    {
        try {
            m_elements.push_back(pStored);
        } catch (...) {
            Allocator::Free(pStored);
            throw;
        }
    }
    // Derived holders that remove pointers through this have to free them or hand them on
    // themselves, as the sequence holds plain pointers.
    Sequence& GetSequence() { return m_elements; }

private:
    Sequence m_elements;
};

// An iterator of a list or vector holder: the holder and a position.
template <class Holder, class T>
class SequenceHolderIterator : public IIterator<T>
{
public:
    using Position = typename Holder::const_iterator;

    SequenceHolderIterator(const Holder* pHolder, Position position)
        : m_position(position), m_pHolder(pHolder)
    {
    }
    IIterator<T>* NewIterator() const override { return m_pHolder->CreateIterator(); }
    bool IsEnd() const override { return m_pHolder->IsEnd(this); }
    T* Next() override { return m_pHolder->Next(this); }
    void Skip(int n) override { m_pHolder->Skip(this, n); }

    Position m_position;

private:
    const Holder* m_pHolder;
};

template <class T, class A, class S, const char* N, const wchar_t* W>
IIterator<T>* SequenceHolder<T, A, S, N, W>::CreateIterator() const
{
    return new SequenceHolderIterator<SequenceHolder, T>(this, m_elements.begin());
}

template <class T, class A, class S, const char* N, const wchar_t* W>
bool SequenceHolder<T, A, S, N, W>::IsEnd(const IIterator<T>* pIterator) const
{
    // The cast is unchecked: the iterator has to come from a holder of this same type, and its
    // position from this very holder for the comparison to be valid.
    auto* pOwn = static_cast<const SequenceHolderIterator<SequenceHolder, T>*>(pIterator);
    return pOwn->m_position == m_elements.end();
}

template <class T, class A, class S, const char* N, const wchar_t* W>
T* SequenceHolder<T, A, S, N, W>::Next(IIterator<T>* pIterator) const
{
    auto* pOwn = static_cast<SequenceHolderIterator<SequenceHolder, T>*>(pIterator);
    // The position is read without a test, so IsEnd has to be false on entry.
    T* pElement = *pOwn->m_position;
    ++pOwn->m_position;
    return pElement;
}

template <class T, class A, class S, const char* N, const wchar_t* W>
void SequenceHolder<T, A, S, N, W>::Skip(IIterator<T>* pIterator, int n) const
{
    auto* pOwn = static_cast<SequenceHolderIterator<SequenceHolder, T>*>(pIterator);
    // The caller keeps n within the sequence, as no bound is tested; a negative n steps back.
    std::advance(pOwn->m_position, n);
}

} // namespace Containers
} // namespace Quenta
