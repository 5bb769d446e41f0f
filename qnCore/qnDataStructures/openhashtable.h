#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quenta
{
namespace Containers
{

// The shape most tables' traits take: sixteen slots at least, at most three quarters of them full,
// so that the probes stay short.
struct stThreeQuartersFull {
    static constexpr size_t kMinSize = 16;
    static constexpr size_t kLoadNumerator = 3;
    static constexpr size_t kLoadDenominator = 4;
};

// A hash table of plain slots by open addressing: linear probing, and backward-shift deletion,
// so that no tombstones lengthen the probes of a table whose keys come and go again and again.
// The user keeps what it looks up by in the slots, probes with its own comparison and fills or
// erases the position found. Traits tell:
//   static Slot EmptySlot(), static bool IsEmpty(const Slot&);
//   static std::uint64_t Hash(const Slot&): the hash the slot was probed with when filled;
//   kHomeFromHighBits: a probe starts at the hash's high bits (a multiplicative hash) or at its
//   low bits (a hash that mixes them all);
//   kMinSize, a power of two, and at most kLoadNumerator / kLoadDenominator of the slots full.
// The table grows only in MakeRoom and Reserve, into a new array that is swapped in: a position
// probed after them stays valid until the next growth, and a failing allocation changes
// nothing. Copying a slot must not throw.
template <class Slot, class Traits> class COpenHashTable
{
public:
    COpenHashTable() : m_slots(Traits::kMinSize, Traits::EmptySlot()) { SetShape(); }

    size_t GetCount() const { return m_nCount; }
    size_t GetSize() const { return m_slots.size(); }
    Slot& At(size_t position) { return m_slots[position]; }
    const Slot& At(size_t position) const { return m_slots[position]; }

    // The position where a probe for the hash starts.
    size_t Home(std::uint64_t hash) const
    {
        if constexpr (Traits::kHomeFromHighBits)
            return static_cast<size_t>(hash >> m_nShift);
        return static_cast<size_t>(hash) & m_nMask;
    }

    // Room for more slots, made before their positions are probed.
    void MakeRoom(size_t more = 1)
    {
        if (Traits::kLoadDenominator * (m_nCount + more) > Traits::kLoadNumerator * m_slots.size())
            Rehash(SizeFor(m_nCount + more));
    }

    void Reserve(size_t count)
    {
        const size_t size = SizeFor(count);
        if (size > m_slots.size())
            Rehash(size);
    }

    // The first position on the probe path of the hash whose slot is empty or accepted by pred,
    // which never sees an empty slot.
    template <class Pred> size_t Probe(std::uint64_t hash, Pred pred) const
    {
        size_t position = Home(hash);
        while (!Traits::IsEmpty(m_slots[position]) && !pred(m_slots[position]))
            position = (position + 1) & m_nMask;
        return position;
    }

    // Fills an empty position that Probe found after the last MakeRoom.
    void Fill(size_t position, const Slot& slot)
    {
        m_slots[position] = slot;
        ++m_nCount;
    }

    void Erase(size_t position)
    {
        size_t hole = position;
        for (size_t next = (hole + 1) & m_nMask; !Traits::IsEmpty(m_slots[next]);
             next = (next + 1) & m_nMask) {
            // A slot moves back into the hole unless its home lies between the hole and it.
            const size_t home = Home(Traits::Hash(m_slots[next]));
            if (((next - home) & m_nMask) >= ((next - hole) & m_nMask)) {
                m_slots[hole] = m_slots[next];
                hole = next;
            }
        }
        m_slots[hole] = Traits::EmptySlot();
        --m_nCount;
    }

    // Tells fn of each filled slot, in the order of positions.
    template <class Fn> void ForEach(Fn fn) const
    {
        for (const Slot& slot : m_slots) {
            if (!Traits::IsEmpty(slot))
                fn(slot);
        }
    }

    // Empties the table and keeps its room.
    void Clear()
    {
        std::fill(m_slots.begin(), m_slots.end(), Traits::EmptySlot());
        m_nCount = 0;
    }

    // Empties the table and gives its room back.
    void Release()
    {
        std::vector<Slot>(Traits::kMinSize, Traits::EmptySlot()).swap(m_slots);
        m_nCount = 0;
        SetShape();
    }

private:
    // The smallest size that holds count slots.
    static size_t SizeFor(size_t count)
    {
        size_t size = Traits::kMinSize;
        while (Traits::kLoadNumerator * size < Traits::kLoadDenominator * count)
            size *= 2;
        return size;
    }

    void SetShape()
    {
        m_nMask = m_slots.size() - 1;
        m_nShift = 64 - __builtin_ctzll(m_slots.size());
    }

    // Each slot goes to the first free position from its home, in the order of the old positions.
    void Rehash(size_t size)
    {
        std::vector<Slot> slots(size, Traits::EmptySlot());
        slots.swap(m_slots);
        SetShape();
        for (const Slot& slot : slots) {
            if (Traits::IsEmpty(slot))
                continue;
            size_t position = Home(Traits::Hash(slot));
            while (!Traits::IsEmpty(m_slots[position]))
                position = (position + 1) & m_nMask;
            m_slots[position] = slot;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_nCount = 0;
    size_t m_nMask = 0;
    int m_nShift = 64;
};

} // namespace Containers
} // namespace Quenta
