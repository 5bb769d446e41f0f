#pragma once

#include <vector>

namespace Quenta
{
namespace Orm
{

class IOrmObject;
class IOrmObjectAssociation;

// The association holders of one object in the order added, and by association tag (by
// address); the holders belong to the object. An object has a handful: the tags are searched in
// a row, which costs less than a tree of them made for every object.
class AssociationList
{
public:
    typedef std::vector<IOrmObjectAssociation*> Holders;

    // A later holder with the same tag replaces the earlier one in the tag map.
    void AddHolder(IOrmObjectAssociation* pHolder);
    // Throws "Index out of bound" past the end.
    IOrmObjectAssociation& GetAssociationHolder(unsigned int position) const;
    // Throws "Unknown association type" for a tag not added (compared by address).
    IOrmObjectAssociation& GetAssociationHolder(const char* tag) const;
    bool HasAssociationHolder(const char* tag) const { return Find(tag) != nullptr; }
    unsigned int GetCount() const { return static_cast<unsigned int>(m_holders.size()); }
    void Reserve(unsigned int count);
    const Holders& GetHolders() const { return m_holders; }

    // Hands the owner to every holder.
    void SetOwnerObject(IOrmObject* pOwner);
    bool IsModified() const;
    void AcceptChanges();

    Holders::const_iterator begin() const { return m_holders.begin(); }
    Holders::const_iterator end() const { return m_holders.end(); }

private:
    // The last holder added under the tag, or null.
    IOrmObjectAssociation* Find(const char* tag) const;

    Holders m_holders;
    std::vector<const char*> m_tags;
};

} // namespace Orm
} // namespace Quenta
