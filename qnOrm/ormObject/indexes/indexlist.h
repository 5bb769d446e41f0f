#pragma once

#include <vector>

namespace Quenta
{
namespace Orm
{

class Index;

// The unique keys of one object, in the order added and by index tag (by address, searched in a
// row: an object has a few); owns them.
class IndexList
{
public:
    typedef std::vector<Index*> Indexes;

    IndexList() = default;
    IndexList(const IndexList&) = delete;
    IndexList& operator=(const IndexList&) = delete;
    ~IndexList();

    // Creates the index with room for its parts and appends it; a later index of the same tag
    // is the one found by tag.
    Index& AddIndex(const char* tag, unsigned int partCount = 0);
    void Reserve(unsigned int count) { m_indexes.reserve(count); }
    // Throws "Index out of bound" past the end.
    const Index& GetIndex(unsigned int position) const;
    // Throws "Unknown index type" for a tag not added (compared by address).
    const Index& GetIndex(const char* tag) const;
    unsigned int GetCount() const { return static_cast<unsigned int>(m_indexes.size()); }

    Indexes::const_iterator begin() const { return m_indexes.begin(); }
    Indexes::const_iterator end() const { return m_indexes.end(); }

private:
    Indexes m_indexes;
};

} // namespace Orm
} // namespace Quenta
