#pragma once

#include <qnCore/qnDataStructures/openhashtable.h>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace Quenta
{
namespace Containers
{

// A map from pointers to small values, open: a look-up reads one slot, where the value lies
// beside its key. For the sets and indexes of objects that a large model fills by the hundred
// thousand, where a node-based map costs an allocation an object and two or three cache misses a
// look-up. A null pointer is never a key; nothing walks it in an order that means anything.
template <class Key, class Value> class CPointerMap
{
public:
    // The key's value, or null. Valid until the map changes.
    Value* Find(const Key* pKey)
    {
        stSlot& slot = m_table.At(Position(pKey));
        return Traits::IsEmpty(slot) ? nullptr : &slot.value;
    }
    const Value* Find(const Key* pKey) const
    {
        const stSlot& slot = m_table.At(Position(pKey));
        return Traits::IsEmpty(slot) ? nullptr : &slot.value;
    }
    bool Contains(const Key* pKey) const { return Find(pKey) != nullptr; }

    // False, and nothing changes, where the key is in already.
    bool Insert(Key* pKey, const Value& value)
    {
        if (Find(pKey) != nullptr)
            return false;
        // Grown first, then probed: growth moves the slots.
        m_table.MakeRoom();
        m_table.Fill(Position(pKey), stSlot{pKey, value});
        return true;
    }

    // Takes the key out and gives its value; a value-initialised one where it was not in.
    Value Take(const Key* pKey)
    {
        const size_t position = Position(pKey);
        if (Traits::IsEmpty(m_table.At(position)))
            return Value();
        Value value = std::move(m_table.At(position).value);
        m_table.Erase(position);
        return value;
    }

    size_t GetCount() const { return m_table.GetCount(); }
    // Room for this many keys in all, made at once.
    void Reserve(size_t count) { m_table.Reserve(count); }
    void Swap(CPointerMap& other) { std::swap(m_table, other.m_table); }

    // Tells fn of each key and its value.
    template <class Fn> void ForEach(Fn fn) const
    {
        m_table.ForEach([&fn](const stSlot& slot) { fn(slot.pKey, slot.value); });
    }

private:
    struct stSlot {
        Key* pKey;
        Value value;
    };
    struct Traits : stThreeQuartersFull {
        // Fibonacci hashing: heap addresses share their low bits, the product's high bits do not.
        static constexpr bool kHomeFromHighBits = true;
        static stSlot EmptySlot() { return stSlot{nullptr, Value()}; }
        static bool IsEmpty(const stSlot& slot) { return slot.pKey == nullptr; }
        static std::uint64_t Hash(const stSlot& slot) { return HashOf(slot.pKey); }
    };

    static std::uint64_t HashOf(const Key* pKey)
    {
        return reinterpret_cast<std::uintptr_t>(pKey) * 0x9E3779B97F4A7C15ull;
    }
    size_t Position(const Key* pKey) const
    {
        return m_table.Probe(HashOf(pKey),
                             [pKey](const stSlot& slot) { return slot.pKey == pKey; });
    }

    COpenHashTable<stSlot, Traits> m_table;
};

} // namespace Containers
} // namespace Quenta
