// An ordered list of XML node wrappers, handed out by queries.
#pragma once

#include <list>

namespace Quenta {

namespace XmlManipulatorInternals {
[[noreturn]] void ThrowListIndexError(int index, int count);
}

template <class T>
class CXmlAbstractList
{
public:
    typedef std::list<T> list_type;
    typedef typename list_type::iterator iterator;
    typedef typename list_type::const_iterator const_iterator;

    void Add(const T& item)
    {
        m_items.push_back(item);
        ++m_nCount;
    }
    int GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    // Walks from the first entry; the index must be below the count.
    T GetAt(int index) const
    {
        if (index < 0 || index >= m_nCount)
            XmlManipulatorInternals::ThrowListIndexError(index, m_nCount);
        const_iterator it = m_items.begin();
        for (int i = 0; i < index; ++i)
            ++it;
        return *it;
    }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    const list_type& GetList() const { return m_items; }

private:
    list_type m_items;
    int m_nCount = 0;
};

} // namespace Quenta
