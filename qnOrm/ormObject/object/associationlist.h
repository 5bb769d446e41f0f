#pragma once

#include <map>
#include <vector>

namespace Quenta
{
namespace Orm
{

class IOrmObject;
class IOrmObjectAssociation;

// The association holders of one object in the order added, and by association tag (by
// address); the holders belong to the object.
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
    bool HasAssociationHolder(const char* tag) const { return m_byTag.count(tag) != 0; }
    unsigned int GetCount() const { return static_cast<unsigned int>(m_holders.size()); }
    const Holders& GetHolders() const { return m_holders; }

    // Hands the owner to every holder.
    void SetOwnerObject(IOrmObject* pOwner);
    bool IsModified() const;
    void AcceptChanges();

    Holders::const_iterator begin() const { return m_holders.begin(); }
    Holders::const_iterator end() const { return m_holders.end(); }

private:
    Holders m_holders;
    std::map<const char*, IOrmObjectAssociation*> m_byTag;
};

} // namespace Orm
} // namespace Quenta
