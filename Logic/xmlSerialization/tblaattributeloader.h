// Reads the "orm-attributes" elements of project files into the ORM-attribute tree of a model
// object, shaped by the attribute types of the project configuration.
#pragma once

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <map>
#include <utility>

namespace Quenta
{
class CXmlElement;
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace XmlSerialization
{

// True when the element has a child element "orm-attributes".
bool HasOrmAttributesChild(const boost::shared_ptr<Quenta::CXmlElement>& element);

class CTblaAttributeLoader
{
public:
    typedef OrmModel::TSingle<OrmModel::CAttribute> TAttribute;
    typedef OrmModel::TSingle<OrmModel::CAttributeType> TAttributeType;
    typedef boost::shared_ptr<Quenta::CXmlElement> TElement;
    // Attribute types held alive by a caller across many loads.
    typedef std::map<const OrmModel::CAttributeType*, TAttributeType> TTypeHold;

    // With bCreateMissingTypes a name the configuration does not know becomes a new string
    // attribute type instead of a failure.
    CTblaAttributeLoader(Quenta::Orm::IOrmEntityManager& entityManager, bool bCreateMissingTypes);
    CTblaAttributeLoader(const CTblaAttributeLoader&) = delete;
    CTblaAttributeLoader& operator=(const CTblaAttributeLoader&) = delete;

    // Every type the loads meet is also held in the caller's map: a type that thousands of
    // attributes share is then not searched for an owner each time one of them lets go of it.
    void KeepTypesIn(TTypeHold* pTypes) { m_pKeptTypes = pTypes; }

    // A new root attribute of the root type, attached, with the element's attributes below it.
    TAttribute LoadAttribute(TAttributeType rootAttributeType, TElement element);
    // The element's attributes below an existing attribute; struct and group members that
    // exist already are reused. Answers the attribute.
    TAttribute AppendAttribute(TAttribute attribute, TElement element);

    // The "attribute" children of the element below the attribute, recursively.
    void LoadAttributeChilds(TAttribute attribute, const TElement& element);
    // The attribute to fill for a child of that type name: a reused struct or group member,
    // else a new attribute, linked under the parent and attached.
    TAttribute PrepareAttributeByTypeName(const String::CSmartString<wchar_t>& typeName,
                                          TAttribute parent);
    // The key and value of one element into its attribute.
    bool LoadAttributeContentFromElement(TAttribute attribute, const TElement& element);
    // "[name,name]": one new child of each named type.
    void ConvertChildStringToAttributes(TAttribute container,
                                        const String::CSmartString<wchar_t>& text);
    // "[a,b]" or "k:v,k:v": one item of the container's item type per entry.
    void ConvertChildStringToScalarContainerString(TAttributeType containerType,
                                                   TAttribute container,
                                                   const String::CSmartString<wchar_t>& text);

private:
    // The next key of an item of the ordered container: "0" for a new container, else after
    // the largest numeric key the container holds when this loader first meets it.
    String::CSmartString<wchar_t> TakeOrderedKey(const TAttribute& container);
    void LinkUnder(TAttribute& attribute, const TAttribute& parent, const TAttributeType& type);
    void Keep(const TAttributeType& type);

    Quenta::Orm::IOrmEntityManager& m_entityManager;
    // Per container: the container held alive while its counter is kept, and its next key.
    std::map<const OrmModel::CAttribute*, std::pair<TAttribute, int>> m_orderedKeys;
    bool m_bCreateMissingTypes;
    TTypeHold* m_pKeptTypes = nullptr;
};

} // namespace XmlSerialization
