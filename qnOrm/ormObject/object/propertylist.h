#pragma once

#include <vector>

namespace Quenta
{
namespace Orm
{

class IOrmObjectProperty;

// The property holders of one object in column order; the holders belong to the object.
class PropertyList
{
public:
    typedef std::vector<IOrmObjectProperty*> Holders;

    void AddHolder(IOrmObjectProperty* pHolder) { m_holders.push_back(pHolder); }
    void Reserve(unsigned int count) { m_holders.reserve(count); }
    // Throws "Index out of bound" past the end.
    IOrmObjectProperty& GetHolder(unsigned int position) const;
    unsigned int GetCount() const { return static_cast<unsigned int>(m_holders.size()); }
    const Holders& GetHolders() const { return m_holders; }
    void AcceptChanges();
    bool IsModified() const;

    Holders::const_iterator begin() const { return m_holders.begin(); }
    Holders::const_iterator end() const { return m_holders.end(); }

private:
    Holders m_holders;
};

} // namespace Orm
} // namespace Quenta
