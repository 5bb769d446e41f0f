#pragma once

#include <qnCore/qnDataStructures/templateContainers/interfaces/iinsertable.h>

#include <map>
#include <vector>

namespace Quenta {
namespace Containers {

// An insertable view that writes the values it receives into a target in another order. The
// position vector tells, for the i-th value received, where it belongs: -1 drops it, -2 keeps
// it at position i, n >= 0 puts it at position n. A value whose position is not due yet is
// held back until the values before it are written; values past the vector are written as
// they come.
template <class T>
class AlgorithmInsertOrder : public IInsertable<T>
{
public:
    static constexpr long kDrop = -1;
    static constexpr long kKeep = -2;

    AlgorithmInsertOrder(IInsertable<T>& target, std::vector<long> positions)
        : m_target(target), m_positions(std::move(positions))
    {
    }
    AlgorithmInsertOrder(const AlgorithmInsertOrder&) = delete;
    AlgorithmInsertOrder& operator=(const AlgorithmInsertOrder&) = delete;

    // Answers the element the target stored, or null when the value was dropped or held back.
    T* Insert(const T& element) override
    {
        const unsigned int received = m_received++;
        if (received >= m_positions.size())
            return Write(element);
        long position = m_positions[received];
        if (position == kDrop)
            return nullptr;
        if (position < 0)
            position = static_cast<long>(received);
        if (static_cast<unsigned long>(position) > m_written) {
            m_heldBack.emplace(static_cast<unsigned long>(position), element);
            return nullptr;
        }
        return Write(element);
    }

    // The number of values written to the target.
    unsigned int GetCount() const override { return m_written; }
    unsigned int GetHeldBackCount() const { return static_cast<unsigned int>(m_heldBack.size()); }

    // Writes the values still held back (their positions were never reached), in position order.
    void Flush()
    {
        while (!m_heldBack.empty()) {
            auto first = m_heldBack.begin();
            T element = first->second;
            m_heldBack.erase(first);
            WriteOne(element);
        }
    }

private:
    T* Write(const T& element)
    {
        T* pStored = WriteOne(element);
        // Values held back for the positions now due follow in position order.
        while (!m_heldBack.empty() && m_heldBack.begin()->first <= m_written) {
            auto first = m_heldBack.begin();
            T held = first->second;
            m_heldBack.erase(first);
            WriteOne(held);
        }
        return pStored;
    }
    T* WriteOne(const T& element)
    {
        T* pStored = m_target.Insert(element);
        ++m_written;
        return pStored;
    }

    IInsertable<T>& m_target;
    std::vector<long> m_positions;
    unsigned int m_received = 0;
    unsigned int m_written = 0;
    std::multimap<unsigned long, T> m_heldBack;
};

} // namespace Containers
} // namespace Quenta
