/*
 * Gathers the visual values of model objects into records keyed by uuid, writes them out as one
 * "visual-data" element and puts them back on load. When saving, SerializeVisualAttributes has to
 * run for the objects before either Save method, since those write only what the records hold.
 * When loading, LoadVisualData has to come before DeserializeVisualAttributes, which otherwise
 * sees nothing but the object's own element. Both directions share the store and take their
 * attribute names from GetXmlAttributeName, so a change there stops existing files from matching.
 */
#include <Logic/xmlSerialization/visualSerializer/tblavisualserializer.h>

#include <OrmModel/Behaviors/iuniqueprojectnumber.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/propertylist.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/imodelstaticmap.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnXmlManipulator/xmlattribute.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <cwctype>

namespace XmlSerialization
{

namespace
{

typedef String::CSmartString<wchar_t> WString;
namespace MM = Quenta::Orm::ModelMap;

const wchar_t* const kVisualDataTag = L"visual-data";

bool IsVisualProperty(const WString& name)
{
    return !name.IsNull() && name.StartsWith(L"vis");
}

const MM::CEntityMap& EntityOf(Quenta::Orm::IOrmEntityManager& manager,
                               const Quenta::Orm::IOrmObject& object)
{
    return manager.GetModelStaticMap()->GetModelElementByType<MM::CEntityMap>(
        object.GetObjectType());
}

// A record can exist without values: its object had no visual property set, or its loaded element
// carried only a uuid.
bool HasValues(const stVisualObjectRecord& record)
{
    for (const auto& attribute : record.attributes) {
        if (!attribute.second.IsNullOrEmpty())
            return true;
    }
    return false;
}

} // namespace

WString stVisualObjectRecord::GetAttribute(const WString& name) const
{
    const TAttributes::const_iterator found = attributes.find(name);
    return found == attributes.end() ? WString(L"") : found->second;
}

// The manager is held by reference and must outlive the serializer.
CTblaVisualSerializer::CTblaVisualSerializer(Quenta::Orm::IOrmEntityManager& entityManager)
    : m_entityManager(entityManager), m_pStore(new stVisualDataStore)
{
}

CTblaVisualSerializer::~CTblaVisualSerializer() = default;

WString CTblaVisualSerializer::GetValidObjectUuid(Quenta::Orm::IOrmObject* pObject)
{
    const Logic::IUniqueProjectNumber* pNumbered =
        dynamic_cast<const Logic::IUniqueProjectNumber*>(pObject);
    // A null pObject ends up here too, because dynamic_cast of null gives null. The callers rely
    // on this when they dereference pObject after the call.
    if (pNumbered == nullptr) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Error, trying to serialize visual attributes for "
                                             L"object without UUIDable behavior"));
    }
    const WString uuid = pNumbered->GetUuid();
    if (uuid.IsNullOrEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Error, trying to serialize visual attributes to object wihtout UUID"));
    }
    return uuid;
}

// Finds or makes the record. Only a new uuid enters currentFileRecords, so a record made before
// the last ClearModuleVisualData is still updated but does not join the current file's set.
stVisualObjectRecord& CTblaVisualSerializer::GetObjectRecord(const WString& uuid)
{
    const stVisualDataStore::TRecordMap::iterator found = m_pStore->allRecords.find(uuid);
    if (found != m_pStore->allRecords.end())
        return *found->second;
    // The list owns the record and both maps hold plain pointers to it. A std::list never moves
    // its elements, which a vector would do when it grows.
    m_pStore->records.emplace_back();
    stVisualObjectRecord* pRecord = &m_pStore->records.back();
    m_pStore->allRecords[uuid] = pRecord;
    m_pStore->currentFileRecords[uuid] = pRecord;
    return *pRecord;
}

void CTblaVisualSerializer::SerializeVisualAttributes(Quenta::Orm::IOrmObject* pObject)
{
    const WString uuid = GetValidObjectUuid(pObject);
    // Looked up before the record is made, so a failure leaves the store as it was.
    const MM::CEntityMap& entity = EntityOf(m_entityManager, *pObject);
    const Quenta::Orm::PropertyList& properties = pObject->GetPropertyList();
    stVisualObjectRecord& record = GetObjectRecord(uuid);
    record.elementName = GetXmlAttributeName(entity.GetName());
    unsigned int position = 0;
    for (const MM::CFieldMap* pField : entity.GetDataFieldList()) {
        // Counts all data fields, visual or not, because GetHolder takes the position in the whole
        // list. With fields id, name, visX the holder of visX is 2, not 0.
        const unsigned int index = position++;
        if (!IsVisualProperty(pField->GetName()))
            continue;
        const Quenta::Orm::IOrmObjectProperty& property = properties.GetHolder(index);
        if (property.IsNull())
            continue;
        const WString text = property.GetValueAsString(Quenta::Orm::enmSerializationModeCurrent);
        // A null or empty property adds nothing, and a value already in the record under that name
        // stays.
        if (text.IsNullOrEmpty())
            continue;
        record.attributes[GetXmlAttributeName(pField->GetName())] = text;
    }
}

void CTblaVisualSerializer::SaveModuleVisualData(TElement parent)
{
    if (!m_pStore->currentFileRecords.empty())
        SaveVisualDataElement(parent, m_pStore->currentFileRecords, false);
}

void CTblaVisualSerializer::SaveProjectVisualData(TElement parent)
{
    if (!m_pStore->allRecords.empty())
        SaveVisualDataElement(parent, m_pStore->allRecords, true);
}

void CTblaVisualSerializer::ClearModuleVisualData()
{
    // Drops only the pointers. The records remain in the list and in allRecords, where
    // SaveProjectVisualData finds them.
    m_pStore->currentFileRecords.clear();
}

void CTblaVisualSerializer::LoadVisualData(const TElement& element)
{
    QN_TRACEW_TO(L"status", L"%ts",
                 QN_TRANSLATE(L"Preloading visual settings for all objects").c_str());
    if (!element)
        return;
    const TElement visualData = element->GetFirstChildElement(kVisualDataTag);
    if (!visualData)
        return;
    const boost::shared_ptr<Quenta::CXmlElement::ElementList> children =
        visualData->GetChildElements();
    if (!children)
        return;
    for (const TElement& child : *children) {
        // Several elements with the same uuid merge into one record, the later value winning for
        // each attribute. Loaded records also count as made for the current file until
        // ClearModuleVisualData is called.
        stVisualObjectRecord& record = GetObjectRecord(child->GetAttribute(L"uuid"));
        record.elementName = child->GetName();
        const boost::shared_ptr<Quenta::CXmlElement::AttributeList> attributes =
            child->GetAttributes();
        if (!attributes)
            continue;
        for (const boost::shared_ptr<Quenta::CXmlAttribute>& attribute : *attributes) {
            const WString name = attribute->GetName();
            // The uuid is the record's key and is written separately on save. Kept as a value, it
            // would make HasValues true for a record with nothing visual in it.
            if (name == L"uuid")
                continue;
            record.attributes[name] = attribute->GetValue();
        }
    }
}

void CTblaVisualSerializer::DeserializeVisualAttributes(Quenta::Orm::IOrmObject* pObject,
                                                        const TElement& element)
{
    // Checked before the columns, so an object without a uuid throws even when its entity has no
    // visual properties.
    const WString uuid = GetValidObjectUuid(pObject);
    const MM::CEntityMap& entity = EntityOf(m_entityManager, *pObject);
    Quenta::Orm::PropertyList& properties = pObject->GetPropertyList();
    const std::vector<stVisualDataStore::stVisualColumn>& columns = VisualColumnsOf(entity);
    if (columns.empty())
        return;
    // Looked up, not made: a load asks for every object, and an empty record for each would
    // only grow both maps by the tens of thousands (a record without values is never saved).
    const stVisualDataStore::TRecordMap::const_iterator found = m_pStore->allRecords.find(uuid);
    const stVisualObjectRecord* pRecord =
        found != m_pStore->allRecords.end() ? found->second : nullptr;
    // The fallback is decided for each column, not for the whole object: a record with "size-x"
    // but no "size-y" still takes "size-y" from the element.
    for (const stVisualDataStore::stVisualColumn& column : columns) {
        WString value =
            pRecord != nullptr ? pRecord->GetAttribute(column.attributeName) : WString(L"");
        // Files from before the "visual-data" element keep the values on the object's own
        // element.
        if (value.IsNullOrEmpty() && element)
            value = element->GetAttribute(column.attributeName.c_str());
        if (value.IsNullOrEmpty())
            continue;
        properties.GetHolder(column.position).SetValueFromString(value);
    }
}

// The cache key is the address of the entity map, so the model map must stay in place while the
// serializer lives. The returned reference survives later insertions, as std::map does not move
// its entries.
const std::vector<stVisualDataStore::stVisualColumn>&
CTblaVisualSerializer::VisualColumnsOf(const Quenta::Orm::ModelMap::CEntityMap& entity)
{
    const auto known = m_pStore->visualColumns.find(&entity);
    if (known != m_pStore->visualColumns.end())
        return known->second;
    // Filled completely before it goes into the cache, so an exception on the way leaves no
    // partial entry behind.
    std::vector<stVisualDataStore::stVisualColumn> columns;
    unsigned int position = 0;
    for (const MM::CFieldMap* pField : entity.GetDataFieldList()) {
        const unsigned int index = position++;
        if (IsVisualProperty(pField->GetName()))
            columns.push_back({index, GetXmlAttributeName(pField->GetName())});
    }
    return m_pStore->visualColumns.emplace(&entity, std::move(columns)).first->second;
}

// Drops a leading "vis", lowers capitals and puts a dash before a capital that starts a word. A
// run of capitals also swallows the first letter of the next word: "visXYPos" gives "xypos".
WString CTblaVisualSerializer::GetXmlAttributeName(const WString& name)
{
    WString result(L"");
    if (name.IsNull())
        return result;
    const std::wstring text(name.c_str());
    const size_t start = text.compare(0, 3, L"vis") == 0 ? 3 : 0;
    wchar_t previous = L'\0';
    for (size_t i = start; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        // Prevents a double dash where a space precedes a capital: in "Inheritance Child" the
        // space adds the dash and the C adds none, giving "inheritance-child".
        const bool bAfterDash = result.GetLength() > 0 && result.EndsWith(L"-");
        if (std::iswupper(ch)) {
            // A run of capitals stays one word.
            if (i > start && !bAfterDash && !std::iswupper(previous))
                result += L'-';
            result += static_cast<wchar_t>(std::towlower(ch));
        } else if (ch == L' ') {
            if (!bAfterDash)
                result += L'-';
        } else {
            result += ch;
        }
        // Holds the character as it was before lowering, since the test for a run of capitals
        // needs the original case.
        previous = ch;
    }
    return result;
}

// Expects the dashed lower-case form that GetXmlAttributeName produces; "InheritanceChild" would
// not match and would count as saved in the module file.
bool CTblaVisualSerializer::IsSavedInModuleFile(const WString& elementName)
{
    return !(elementName == L"association" || elementName == L"inheritance-child" ||
             elementName == L"inheritance-parent");
}

void CTblaVisualSerializer::SaveVisualDataElement(const TElement& parent,
                                                  const stVisualDataStore::TRecordMap& records,
                                                  bool bAllKinds)
{
    if (!parent)
        return;
    // Added before it is known whether a record qualifies, and removed at the end if none did, so
    // no empty element is left in the file.
    const TElement visualData = parent->AddChildElement(kVisualDataTag);
    // Children follow the key order of the map, not the order in which objects were serialized, so
    // the output does not depend on that order.
    for (const auto& entry : records) {
        const stVisualObjectRecord& record = *entry.second;
        // A preloaded child without uuid belongs to no object; empty values count as missing.
        if (!HasValues(record) || entry.first.IsNullOrEmpty() || record.elementName.IsNullOrEmpty())
            continue;
        if (!bAllKinds && !IsSavedInModuleFile(record.elementName))
            continue;
        const TElement child = visualData->AddChildElement(record.elementName.c_str());
        child->SetAttribute(L"uuid", entry.first.c_str());
        for (const auto& attribute : record.attributes) {
            if (!attribute.second.IsNullOrEmpty())
                child->SetAttribute(attribute.first.c_str(), attribute.second.c_str());
        }
    }
    if (!visualData->HasChildElements())
        visualData->Remove();
}

} // namespace XmlSerialization
