/*
 * Moves column values between property objects and flat variable lists in both directions, pairing
 * them by position alone. Saving goes through one per-property functor that chooses the current,
 * the original or an empty variable by mode; association keys take the same route once their mode
 * is settled. Loading turns each variable into text and sets the property from that text.
 * CopyCurrentValues joins the two halves for a pair of property lists.
 */
#include <qnOrm/utility/ormvaluelists.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/ormObject/properties/propertyholder.h>
#include <qnOrm/utility/ormexception.h>
#include <qnOrm/utility/variantvaluetext.h>

namespace Quenta
{
namespace Orm
{

stVariable TextCellToVariable::operator()(const wchar_t* const& cell) const
{
    // The result is still a given variable holding the null text, not the empty stVariable() that
    // means "not given".
    if (cell == nullptr)
        return stVariable(Quenta::CVariantValue(GetStaticNullString()));
    return stVariable(Quenta::CVariantValue(String::CSmartString<wchar_t>(cell)));
}

namespace Utility
{

namespace
{

// The values ran out before the property at position (from 0) of count.
[[noreturn]] void ThrowNotEnoughValues(size_t position, size_t count)
{
    QN_THROW(MakeOrmException(L"Not enough values",
                              L"The value list ended before property %d of %d",
                              static_cast<int>(position) + 1, static_cast<int>(count)));
}

} // namespace

void SavePropertyToInsertableContainer::operator()(const IOrmObjectProperty* pProperty) const
{
    // This test precedes the mode switch, so a flagged property gives an empty variable in
    // whatever mode. The placeholder keeps later values at their positions.
    if (bSkipLoaded && pProperty->GetLoadedFlag()) {
        target.Insert(stVariable());
        return;
    }
    switch (mode) {
    case enmSerializationModeCurrent:
        target.Insert(stVariable(pProperty->GetValueAsVariant(enmSerializationModeCurrent)));
        break;
    case enmSerializationModeModifiedOrNull:
        // With three properties of which the second is modified, the list becomes: empty, the
        // second's current value, empty.
        if (pProperty->IsModified())
            target.Insert(stVariable(pProperty->GetValueAsVariant(enmSerializationModeCurrent)));
        else
            target.Insert(stVariable());
        break;
    case enmSerializationModeOriginal:
        target.Insert(stVariable(pProperty->GetValueAsVariant(enmSerializationModeOriginal)));
        break;
    default:
        QN_THROW(MakeOrmException(L"not implemented", L"not implemented"));
    }
}

void LoadPropertyFromIterator::operator()(IOrmObjectProperty* pProperty) const
{
    // LoadPropertiesFromValueList makes the same test first, to name the position; this one covers
    // direct use of the functor.
    if (values.IsEnd())
        QN_THROW(MakeOrmException(L"Not enough values", L"The value list ended before a property"));
    const stVariable* pValue = values.Next();
    if (bSkipLoaded && pProperty->GetLoadedFlag())
        return;
    pProperty->SetValueFromString(VariantValueToString(pValue->value));
}

void SavePrimaryKeyToInsertableContainer(const std::vector<IOrmObjectProperty*>& properties,
                                         IVariableInsertable& target, TenmSerializationMode mode,
                                         bool bSkipLoaded)
{
    SavePrimaryKeyToInsertableContainer(
        properties, SavePropertyToInsertableContainer{target, mode, bSkipLoaded});
}

void SavePrimaryKeyToInsertableContainer(const std::vector<IOrmObjectProperty*>& properties,
                                         SavePropertyToInsertableContainer save)
{
    for (const IOrmObjectProperty* pProperty : properties)
        save(pProperty);
}

void SaveAssociationKeysToInsertableContainer(IOrmObjectAssociation& association,
                                              IVariableInsertable& target,
                                              TenmSerializationMode mode)
{
    // If mode 0 were kept for a modified association, the per-property step would leave empty
    // every key property that isn't itself marked modified.
    if (mode == enmSerializationModeModifiedOrNull && association.IsModified())
        mode = enmSerializationModeCurrent;
    SavePrimaryKeyToInsertableContainer(association.GetKey(mode).GetKeyProperties(), target, mode,
                                        false);
}

void SaveAssociationKeysToInsertableContainer(
    const std::vector<IOrmObjectAssociation*>& associations, IVariableInsertable& target,
    TenmSerializationMode mode)
{
    for (IOrmObjectAssociation* pAssociation : associations)
        SaveAssociationKeysToInsertableContainer(*pAssociation, target, mode);
}

bool LoadPropertiesFromValueList(const std::vector<IOrmObjectProperty*>& properties,
                                 IVariableIterator& values, bool bSkipLoaded)
{
    const LoadPropertyFromIterator load{values, bSkipLoaded};
    size_t position = 0;
    for (IOrmObjectProperty* pProperty : properties) {
        // With two values for three properties this throws "before property 3 of 3"; the first two
        // properties have been set by then and keep their new values.
        if (values.IsEnd())
            ThrowNotEnoughValues(position, properties.size());
        load(pProperty);
        ++position;
    }
    return values.IsEnd();
}

void CopyCurrentValues(const std::vector<IOrmObjectProperty*>& source,
                       const std::vector<IOrmObjectProperty*>& target)
{
    // Reading everything before the first set lets the two lists share properties: source {a, b}
    // with target {b, a} swaps the values instead of copying one over both.
    std::vector<Quenta::CVariantValue> values;
    values.reserve(source.size());
    for (const IOrmObjectProperty* pProperty : source)
        values.push_back(pProperty->GetValueAsVariant(enmSerializationModeCurrent));
    size_t position = 0;
    for (IOrmObjectProperty* pProperty : target) {
        if (position == values.size())
            ThrowNotEnoughValues(position, target.size());
        pProperty->SetValueFromString(VariantValueToString(values[position]));
        ++position;
    }
}

} // namespace Utility

void MarkNonNullPropertiesModified(const std::vector<IOrmObjectProperty*>& properties)
{
    for (IOrmObjectProperty* pProperty : properties) {
        if (pProperty->IsNull())
            pProperty->AcceptChanges();
        else
            pProperty->MarkModified();
    }
}

} // namespace Orm
} // namespace Quenta
