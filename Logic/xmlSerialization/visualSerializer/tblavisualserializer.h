// Keeps the visual values (positions, sizes, colours, caption positions) of the model objects
// of a project file apart from their elements, in one "visual-data" element keyed by uuid.
#pragma once

#include <Logic/xmlSerialization/visualSerializer/elementpath.h>
#include <Logic/xmlSerialization/visualSerializer/visualdatastore.h>

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace Quenta
{
class CXmlElement;
namespace Orm
{
class IOrmEntityManager;
class IOrmObject;
namespace ModelMap
{
class CEntityMap;
}
} // namespace Orm
} // namespace Quenta

namespace XmlSerialization
{

class CTblaVisualSerializer
{
public:
    typedef boost::shared_ptr<Quenta::CXmlElement> TElement;

    explicit CTblaVisualSerializer(Quenta::Orm::IOrmEntityManager& entityManager);
    ~CTblaVisualSerializer();
    CTblaVisualSerializer(const CTblaVisualSerializer&) = delete;
    CTblaVisualSerializer& operator=(const CTblaVisualSerializer&) = delete;

    // The object's uuid; throws for an object without uuid behaviour or with a blank uuid.
    String::CSmartString<wchar_t> GetValidObjectUuid(Quenta::Orm::IOrmObject* pObject);

    // Save side: records the object's non-empty "vis" properties, merged into its record.
    void SerializeVisualAttributes(Quenta::Orm::IOrmObject* pObject);
    // A "visual-data" element of the records made since ClearModuleVisualData, without the
    // kinds that only the project file carries.
    void SaveModuleVisualData(TElement parent);
    // A "visual-data" element of every record.
    void SaveProjectVisualData(TElement parent);
    // A new module file begins; the records stay.
    void ClearModuleVisualData();

    // Load side: reads the element's first "visual-data" child.
    void LoadVisualData(const TElement& element);
    // Sets the object's "vis" properties from its record, else from the same-named
    // attributes of its own element; others stay as they are.
    void DeserializeVisualAttributes(Quenta::Orm::IOrmObject* pObject, const TElement& element);

    // "visSizeX2" -> "size-x2", "InheritanceChild" -> "inheritance-child", "visXY" -> "xy".
    static String::CSmartString<wchar_t>
    GetXmlAttributeName(const String::CSmartString<wchar_t>& name);
    // False for the kinds whose records are written to the project file alone.
    static bool IsSavedInModuleFile(const String::CSmartString<wchar_t>& elementName);

private:
    stVisualObjectRecord& GetObjectRecord(const String::CSmartString<wchar_t>& uuid);
    const std::vector<stVisualDataStore::stVisualColumn>&
    VisualColumnsOf(const Quenta::Orm::ModelMap::CEntityMap& entity);
    void SaveVisualDataElement(const TElement& parent, const stVisualDataStore::TRecordMap& records,
                               bool bAllKinds);

    Quenta::Orm::IOrmEntityManager& m_entityManager;
    std::unique_ptr<stVisualDataStore> m_pStore;
};

} // namespace XmlSerialization
