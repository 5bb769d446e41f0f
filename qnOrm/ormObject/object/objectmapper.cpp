/*
 * Gathers the current key values of the key associations into one flat list, checks its length
 * against the object's key, and only then loads the key properties by position.
 */
#include <qnOrm/ormObject/object/objectmapper.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/utility/ormexception.h>
#include <qnOrm/utility/ormvaluelists.h>

namespace Quenta
{
namespace Orm
{
namespace ObjectMapper
{

void CopyAssociationToAttachedPk(ObjectHolder& holder)
{
    const std::vector<IOrmObjectAssociation*>& associations = holder.GetPrimaryKeyAssociations();
    // Without key associations the object has a key of its own, which must stay as it is.
    if (associations.empty())
        return;

    TVariableList values;
    CVariableListInserter target(values);
    for (IOrmObjectAssociation* pAssociation : associations) {
        // A null association adds a single empty variable, however many columns its key would
        // have. If it is the only association of a two-column key, the count below is 1 against 2
        // and the call throws.
        if (pAssociation == nullptr) {
            target.Insert(stVariable());
            continue;
        }
        Utility::SavePrimaryKeyToInsertableContainer(
            pAssociation->GetKey(enmSerializationModeCurrent).GetKeyProperties(), target,
            enmSerializationModeCurrent, false);
    }

    std::vector<IOrmObjectProperty*>& keyProperties = holder.GetPrimaryKey().GetKeyProperties();
    // The check comes before the first write, so a mismatch leaves the old key whole.
    if (values.GetCount() != keyProperties.size()) {
        QN_THROW(MakeOrmException(L"Association to Pk size mishmash",
                                  L"When loading PK from associations, size of Association vector "
                                  L"is different than size of PK"));
    }
    IVariableIterator* pIterator = values.CreateIterator();
    // The iterator is given back by hand through Release(), so both the failing and the normal
    // path must call it.
    try {
        Utility::LoadPropertiesFromValueList(keyProperties, *pIterator, false);
    } catch (...) {
        pIterator->Release();
        throw;
    }
    pIterator->Release();
}

} // namespace ObjectMapper
} // namespace Orm
} // namespace Quenta
