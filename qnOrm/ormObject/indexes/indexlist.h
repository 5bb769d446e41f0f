#pragma once

#include <map>
#include <vector>

namespace Quenta
{
namespace Orm
{

class Index;

// The unique keys of one object, in the order added and by index tag (by address); owns them.
class IndexList
{
public:
    typedef std::vector<Index*> Indexes;

    IndexList() = default;
    IndexList(const IndexList&) = delete;
    IndexList& operator=(const IndexList&) = delete;
    ~IndexList();

    // Creates the index, appends it and maps it under its tag.
    Index& AddIndex(const char* tag);
    // Throws "Index out of bound" past the end.
    const Index& GetIndex(unsigned int position) const;
    // Throws "Unknown index type" for a tag not added (compared by address).
    const Index& GetIndex(const char* tag) const;
    unsigned int GetCount() const { return static_cast<unsigned int>(m_indexes.size()); }

    Indexes::const_iterator begin() const { return m_indexes.begin(); }
    Indexes::const_iterator end() const { return m_indexes.end(); }

private:
    Indexes m_indexes;
    std::map<const char*, Index*> m_byTag;
};

} // namespace Orm
} // namespace Quenta
