/*
 * Keeps pointers to elements in a standard map and frees them through the allocator policy when
 * they are replaced, removed or cleared. Both Insert overloads let Allocator decide what is stored
 * and pass the result to Store, which frees it if the map cannot take it. Unique selects at
 * compile time whether a known key has its element replaced or gains another one.
 */
#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>

#include <typeinfo>

namespace Quenta {
namespace Containers {

// The shared mechanics of the map holders over a standard (multi)map of pointers.
template <class Key, class T, class Allocator, class Map, bool Unique>
class KeyedHolder
{
public:
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    KeyedHolder() = default;
    KeyedHolder(const KeyedHolder& other)
    {
        // Fires when a copy is instantiated, so a holder over a non-copyable allocator still
        // compiles as long as nothing copies it.
        static_assert(Allocator::kCopyable, "a holder over this allocator cannot be copied");
        for (const auto& entry : other.m_elements)
            Insert(entry.first, *entry.second);
    }
    KeyedHolder& operator=(const KeyedHolder& other)
    {
        static_assert(Allocator::kCopyable, "a holder over this allocator cannot be copied");
        if (&other != this) {
            // The copy is complete before the swap, so a throwing copy leaves this holder as it
            // was; the old elements are freed with the temporary.
            KeyedHolder copy(other);
            m_elements.swap(copy.m_elements);
        }
        return *this;
    }
    ~KeyedHolder() { Clear(); }

    T* Insert(const Key& key, const T& element) { return Store(key, Allocator::Allocate(element)); }
    T* Insert(const Key& key, T* pElement) { return Store(key, Allocator::Allocate(pElement)); }

    // With several elements under the key, find may return any of them; EqualRange gives them all.
    T& GetByKey(const Key& key) const
    {
        auto found = m_elements.find(key);
        if (found == m_elements.end()) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Can't find item with specified name", "Error getting object [%s] from MapHolder",
                Quenta::DataStructureTypeName(typeid(T)).c_str()));
        }
        return *found->second;
    }
    bool HasKey(const Key& key) const { return m_elements.find(key) != m_elements.end(); }
    unsigned int GetCount() const { return static_cast<unsigned int>(m_elements.size()); }

    // Removes every element under the key.
    void Remove(const Key& key)
    {
        auto range = m_elements.equal_range(key);
        for (auto it = range.first; it != range.second; ++it)
            Allocator::Free(it->second);
        m_elements.erase(range.first, range.second);
    }

    void Clear()
    {
        // The map is emptied first, so code run by Free finds an empty holder rather than pointers
        // to freed elements.
        Map elements;
        elements.swap(m_elements);
        for (auto& entry : elements)
            Allocator::Free(entry.second);
    }

    iterator begin() { return m_elements.begin(); }
    iterator end() { return m_elements.end(); }
    const_iterator begin() const { return m_elements.begin(); }
    const_iterator end() const { return m_elements.end(); }
    std::pair<const_iterator, const_iterator> EqualRange(const Key& key) const
    {
        return m_elements.equal_range(key);
    }

private:
    T* Store(const Key& key, T* pStored)
    {
        if constexpr (Unique) {
            // A known key keeps its place and gets the new element.
            auto found = m_elements.find(key);
            if (found != m_elements.end()) {
                T* pOld = found->second;
                found->second = pStored;
                // Storing the same pointer again under its key must not free the element just
                // stored.
                if (pOld != pStored)
                    Allocator::Free(pOld);
                return pStored;
            }
        }
        try {
            m_elements.emplace(key, pStored);
        } catch (...) {
            Allocator::Free(pStored);
            throw;
        }
        return pStored;
    }

    Map m_elements;
};

} // namespace Containers
} // namespace Quenta
