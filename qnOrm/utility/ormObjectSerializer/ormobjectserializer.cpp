#include <qnOrm/utility/ormObjectSerializer/ormobjectserializer.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/object/propertylist.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/ormexception.h>
#include <qnOrm/utility/ormvaluelists.h>
#include <qnOrm/utility/variantvaluetext.h>

namespace Quenta
{
namespace Orm
{
namespace Utility
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

// Key, data and foreign-key values, rearranged into column order.
void CollectValues(const ModelMap::CEntityMap& entity, IOrmObject* pObject,
                   TenmSerializationMode mode, bool bSkipLoaded, TVariableList& values)
{
    std::vector<long> sources;
    entity.CollectKeyColumnSources(sources, 3);
    CVariableListInserter target(values);
    TVariableInsertOrder order(target, sources);
    SavePrimaryKeyToInsertableContainer(pObject->GetPrimaryKey().GetKeyProperties(), order, mode,
                                        false);
    SavePrimaryKeyToInsertableContainer(pObject->GetPropertyList().GetHolders(), order, mode,
                                        bSkipLoaded);
    SaveAssociationKeysToInsertableContainer(pObject->GetAssociationList().GetHolders(), order,
                                             mode);
    order.Flush();
}

// Releases an iterator on every way out.
struct IteratorGuard {
    IVariableIterator* pIterator;
    ~IteratorGuard() { pIterator->Release(); }
};

} // namespace

bool COrmObjectSerializer::SerializeObjectToList(const ModelMap::CEntityMap& entity,
                                                 IOrmObject* pObject, TTextList& texts,
                                                 TenmSerializationMode mode, bool bSkipLoaded)
{
    texts.clear();
    TVariableList values;
    CollectValues(entity, pObject, mode, bSkipLoaded, values);
    for (const stVariable* pValue : values)
        texts.push_back(VariantValueToString(pValue->value));
    return true;
}

bool COrmObjectSerializer::SerializeObjectToMap(const ModelMap::CEntityMap& entity,
                                                IOrmObject* pObject, TTextMap& texts,
                                                TenmSerializationMode mode)
{
    texts.clear();
    TVariableList values;
    CollectValues(entity, pObject, mode, false, values);
    if (values.GetCount() != entity.GetFieldList().GetCount())
        QN_THROW(MakeOrmException(nullptr,
                                  L"Integrity error, different size of field names and values"));
    auto value = values.begin();
    for (const ModelMap::CFieldMap* pField : entity.GetFieldList()) {
        texts[pField->GetName()] = VariantValueToString((*value)->value);
        ++value;
    }
    return true;
}

WString COrmObjectSerializer::SerializePrimaryKeyToString(IOrmObject* pObject,
                                                          TenmSerializationMode mode)
{
    WString text(L"");
    bool bFirst = true;
    for (const IOrmObjectProperty* pProperty : pObject->GetPrimaryKey().GetKeyProperties()) {
        if (!bFirst)
            text += L",";
        text += VariantValueToString(pProperty->GetValueAsVariant(mode));
        bFirst = false;
    }
    return text;
}

void COrmObjectSerializer::DeserializeObjectFromList(IOrmObject* pObject, const TTextList& texts,
                                                     bool bSkipLoaded)
{
    std::vector<IOrmObjectProperty*>& keyProperties = pObject->GetPrimaryKey().GetKeyProperties();
    const std::vector<IOrmObjectProperty*>& dataProperties =
        pObject->GetPropertyList().GetHolders();
    const AssociationList::Holders& associations = pObject->GetAssociationList().GetHolders();

    size_t needed = keyProperties.size() + dataProperties.size();
    for (IOrmObjectAssociation* pAssociation : associations)
        needed += pAssociation->GetKey(enmSerializationModeOriginal).GetKeyProperties().size();
    if (texts.size() < needed) {
        QN_THROW(MakeOrmException(L"Not enough values",
                                  L"The list holds %d texts, the object has %d values",
                                  static_cast<int>(texts.size()), static_cast<int>(needed)));
    }

    TVariableList values;
    for (const WString& text : texts)
        values.Insert(stVariable(Quenta::CVariantValue(text)));
    IteratorGuard guard{values.CreateIterator()};
    IVariableIterator& iterator = *guard.pIterator;
    for (IOrmObjectProperty* pProperty : keyProperties)
        pProperty->SetValueFromString(std::get<WString>(iterator.Next()->value));
    LoadPropertiesFromValueList(dataProperties, iterator, bSkipLoaded);
    for (IOrmObjectAssociation* pAssociation : associations)
        LoadPropertiesFromValueList(pAssociation->GetKeyForUpdate().GetKeyProperties(), iterator,
                                    false);
}

} // namespace Utility
} // namespace Orm
} // namespace Quenta
