/*
 * Keeps the association holders of one object in two parallel vectors, where m_tags[i] is the tag
 * of m_holders[i]. AddHolder keeps both at the same length, and Find depends on that when it turns
 * a tag's position into a holder. The owner, modified and accept calls go through the holders by
 * position and ignore the tags.
 */
#include <qnOrm/ormObject/object/associationlist.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/utility/ormexception.h>

namespace Quenta
{
namespace Orm
{

void AssociationList::AddHolder(IOrmObjectAssociation* pHolder)
{
    // The tag is read once, when the holder is added, so the holder must not be null and must
    // already have its tag.
    m_tags.push_back(pHolder->GetAssociationTag());
    try {
        m_holders.push_back(pHolder);
    } catch (...) {
        // Without taking the tag back, the vectors would differ in length and a later search could
        // return the wrong holder or read past the end.
        m_tags.pop_back();
        throw;
    }
}

void AssociationList::Reserve(unsigned int count)
{
    m_holders.reserve(count);
    m_tags.reserve(count);
}

IOrmObjectAssociation* AssociationList::Find(const char* tag) const
{
    // The last match wins. An earlier holder with the same tag is hidden from this search only: it
    // can still be reached by position and still takes part in SetOwnerObject, IsModified and
    // AcceptChanges.
    for (size_t i = m_tags.size(); i-- > 0;) {
        if (m_tags[i] == tag)
            return m_holders[i];
    }
    return nullptr;
}

IOrmObjectAssociation& AssociationList::GetAssociationHolder(unsigned int position) const
{
    if (position >= m_holders.size()) {
        QN_THROW(MakeOrmException(L"Index out of bound",
                                  L"AssociationList has only %d items. Required item was %d",
                                  static_cast<int>(m_holders.size()), static_cast<int>(position)));
    }
    return *m_holders[position];
}

IOrmObjectAssociation& AssociationList::GetAssociationHolder(const char* tag) const
{
    IOrmObjectAssociation* pFound = Find(tag);
    if (pFound == nullptr) {
        QN_THROW(MakeOrmException(L"Unknown association type",
                                  L"AssociationMap doesn't contain association with type [%s]",
                                  tag != nullptr ? tag : "(NULL)"));
    }
    return *pFound;
}

void AssociationList::SetOwnerObject(IOrmObject* pOwner)
{
    for (IOrmObjectAssociation* pHolder : m_holders)
        pHolder->SetOwnerObject(pOwner);
}

bool AssociationList::IsModified() const
{
    for (const IOrmObjectAssociation* pHolder : m_holders) {
        if (pHolder->IsModified())
            return true;
    }
    return false;
}

void AssociationList::AcceptChanges()
{
    for (IOrmObjectAssociation* pHolder : m_holders)
        pHolder->AcceptChanges();
}

} // namespace Orm
} // namespace Quenta
