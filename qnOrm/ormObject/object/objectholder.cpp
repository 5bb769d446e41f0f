/*
 * Tracks the change state of one persistent object and builds the key that names it in an identity
 * map. Accepting and testing changes is split over the primary key, the properties and the
 * associations. The identity key comes from the key associations if there are some, otherwise from
 * the object's own primary key. On destruction the holder takes its owner out of the identity map
 * it is linked to.
 */
#include <qnOrm/ormObject/object/objectholder.h>

#include <qnOrm/interfaces/iormidentitymap.h>
#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/hashHelper/keyhashcreator.h>
#include <qnOrm/utility/ormvaluelists.h>

namespace Quenta
{
namespace Orm
{

// The key pointer starts at the built-in empty key, so GetPrimaryKey() has something to return
// before SetPrimaryKey is called. That default key takes a temporary id even if another key
// replaces it later.
ObjectHolder::ObjectHolder(IOrmObject* pOwner) : m_pPrimaryKey(&m_defaultKey), m_pOwner(pOwner) {}

ObjectHolder::~ObjectHolder()
{
    if (m_pOwnerIdentityMap != nullptr) {
        IOrmIdentityMap* pMap = m_pOwnerIdentityMap;
        try {
            pMap->RemoveObject(m_pOwner);
        } catch (...) {
            // A destructor must not throw; the link is dropped either way.
        }
        m_pOwnerIdentityMap = nullptr;
    }
}

void ObjectHolder::AddAssociation(IOrmObjectAssociation* pAssociation)
{
    m_associations.AddHolder(pAssociation);
}

// This fills only the key list; AcceptChanges and IsModified see an association only if
// AddAssociation was called for it too. The order of calls matters, as the identity hash and
// ObjectMapper read the list from front to back.
void ObjectHolder::AddPrimaryKeyAssociation(IOrmObjectAssociation* pAssociation)
{
    m_keyAssociations.push_back(pAssociation);
}

void ObjectHolder::AcceptChanges(int part)
{
    if (part == PartPrimaryKey || part == PartAll)
        m_pPrimaryKey->AcceptChanges();
    if (part == PartProperties || part == PartAll)
        m_properties.AcceptChanges();
    if (part == PartAssociations || part == PartAll)
        m_associations.AcceptChanges();
}

// The first modified part ends the test. A part number outside the enum matches no branch and
// gives false.
bool ObjectHolder::IsModified(int part) const
{
    if ((part == PartPrimaryKey || part == PartAll) && m_pPrimaryKey->IsModified())
        return true;
    if ((part == PartProperties || part == PartAll) && m_properties.IsModified())
        return true;
    if ((part == PartAssociations || part == PartAll) && m_associations.IsModified())
        return true;
    return false;
}

void ObjectHolder::ResetAfterDelete()
{
    // SetNull leaves the key with both its values null and unmodified, so the deleted row's key is
    // not carried into a new insert.
    m_pPrimaryKey->SetNull();
    MarkNonNullPropertiesModified(m_properties.GetHolders());
    for (IOrmObjectAssociation* pAssociation : m_associations) {
        // An association without a key has nothing to write, so its state is accepted; one with a
        // key is marked modified so that the next insert includes it.
        if (pAssociation->IsKeyNull())
            pAssociation->AcceptChanges();
        else
            pAssociation->SetModified();
    }
}

namespace
{

void HashIdentityKey(Utility::KeyHashCreator& hash, TenmSerializationMode mode,
                     const std::vector<IOrmObjectAssociation*>& keyAssociations,
                     const IOrmObjectPrimaryKey* pPrimaryKey)
{
    // Key associations take precedence: once the list has an entry, the object's own primary key
    // is not hashed at all. A null entry goes to HashNull instead of being skipped.
    if (!keyAssociations.empty()) {
        for (IOrmObjectAssociation* pAssociation : keyAssociations) {
            if (pAssociation == nullptr)
                hash.HashNull();
            else
                hash.HashPrimaryKey(&pAssociation->GetKey(mode));
        }
    } else {
        hash.HashPrimaryKey(pPrimaryKey);
    }
}

TenmSerializationMode IdentityMode(bool bCurrent)
{
    return bCurrent ? enmSerializationModeCurrent : enmSerializationModeOriginal;
}

} // namespace

String::CSmartString<wchar_t> ObjectHolder::GetIdentityKey(bool bCurrent) const
{
    // The same mode goes to the creator and to each association's GetKey, so original and current
    // values are not mixed: a false flag selects the original mode in both places.
    Utility::KeyHashCreator hash(IdentityMode(bCurrent), Utility::KeyHashCreator::NullModeThrow);
    HashIdentityKey(hash, IdentityMode(bCurrent), m_keyAssociations, m_pPrimaryKey);
    return hash.GetKey();
}

std::wstring ObjectHolder::GetIdentityKeyText(bool bCurrent) const
{
    Utility::KeyHashCreator hash(IdentityMode(bCurrent), Utility::KeyHashCreator::NullModeThrow);
    HashIdentityKey(hash, IdentityMode(bCurrent), m_keyAssociations, m_pPrimaryKey);
    return hash.TakeKeyText();
}

} // namespace Orm
} // namespace Quenta
