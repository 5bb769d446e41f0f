#pragma once

#include <Logic/ormAttributes/stconvertfromormattributescfg.h>
#include <Logic/ormAttributes/stconverttoormattributescfg.h>

#include <qnCore/qnXmlManipulator/xmlabstractlist.h>

#include <boost/shared_ptr.hpp>

#include <list>
#include <utility>

namespace Quenta
{
class CXmlElement;
class CXmlNode;
class CXmlNamespaceList2;
} // namespace Quenta

namespace Logic
{

// Converts between arbitrary XML and the XML form of ORM attributes ("orm-attributes" sections
// of "attribute" elements named by "name"), in both directions, on element trees.
class COrmAttributeXmlHelper
{
public:
    typedef String::CSmartString<wchar_t> Text;
    typedef boost::shared_ptr<Quenta::CXmlAbstractList<boost::shared_ptr<Quenta::CXmlNode>>>
        TNodeList;
    typedef boost::shared_ptr<Quenta::CXmlNamespaceList2> TNamespaces;

    // Into ORM attributes.
    static bool ConvertXmlNodeListToOrmAttributes(TNodeList nodes, Quenta::CXmlElement& target,
                                                  stConvertToOrmAttributesCfg& cfg,
                                                  TNamespaces namespaces);
    static void ConvertXmlElementToOrmAttribute(Quenta::CXmlElement& target,
                                                const Quenta::CXmlNode& node,
                                                stConvertToOrmAttributesCfg& cfg,
                                                TNamespaces namespaces);
    static bool ConvertXmlElementContentToOrmAttributes(Quenta::CXmlElement& target,
                                                        const Quenta::CXmlElement& source,
                                                        stConvertToOrmAttributesCfg& cfg,
                                                        TNamespaces namespaces);
    static bool ConvertXmlElementAttributesToOrmAttributes(Quenta::CXmlElement& target,
                                                           const Quenta::CXmlElement& source,
                                                           stConvertToOrmAttributesCfg& cfg,
                                                           TNamespaces namespaces);
    static bool ConvertXmlElementChildrenToOrmAttributes(Quenta::CXmlElement& target,
                                                         const Quenta::CXmlElement& source,
                                                         stConvertToOrmAttributesCfg& cfg,
                                                         TNamespaces namespaces);
    // One "attribute" element; a null or empty value adds nothing.
    static void AddOrmAttribute(Quenta::CXmlElement& parent, const Text& name, const Text& value);
    static void AddOrmAttribute(Quenta::CXmlElement& parent, const Quenta::CXmlNode& node);
    static void AddOrmAttribute(Quenta::CXmlElement& parent, const char* name, const char* value);
    // The value is the text of the first node that the XPath selects under the source.
    static void AddOrmAttributeFromXPath(Quenta::CXmlElement& parent, const Text& name,
                                         const Quenta::CXmlElement& source, const Text& xpath,
                                         TNamespaces namespaces);
    static void AddOrmAttributeFromXPath(Quenta::CXmlElement& parent, const char* name,
                                         const Quenta::CXmlElement& source, const char* xpath,
                                         TNamespaces namespaces);

    // Out of ORM attributes.
    static bool ConvertOrmAttributesToXmlNodes(const Quenta::CXmlElement& source,
                                               Quenta::CXmlElement& target,
                                               stConvertFromOrmAttributesCfg& cfg,
                                               TNamespaces namespaces);
    static bool ConvertOrmAttributeToXml(const Quenta::CXmlElement& item,
                                         Quenta::CXmlElement& target,
                                         const stConvertFromOrmAttributesCfg& cfg,
                                         TNamespaces namespaces);
    // The scalar text of an item; the null text for a struct; other kinds fail.
    static Text ConvertOrmAttributeToString(const Quenta::CXmlElement& item,
                                            const stConvertFromOrmAttributesCfg& cfg,
                                            TNamespaces namespaces);
    static bool ConvertOrmAttributesToXmlAttributes(const Quenta::CXmlElement& source,
                                                    Quenta::CXmlElement& target,
                                                    stConvertFromOrmAttributesCfg& cfg,
                                                    TNamespaces namespaces);
    static bool ConvertOrmAttributesToXmlChildElements(const Quenta::CXmlElement& source,
                                                       Quenta::CXmlElement& target,
                                                       stConvertFromOrmAttributesCfg& cfg,
                                                       TNamespaces namespaces);

    // Lookups in the element's own "orm-attributes"; names are compared whole.
    static bool ExistsOrmAttributeByFullName(const Quenta::CXmlElement& element, const Text& name,
                                             TNamespaces namespaces);
    // Sets the target's XML attribute to the ORM attribute's value when that is not empty.
    static void CreateAttributeFromOrmAttribute(const Quenta::CXmlElement& source,
                                                Quenta::CXmlElement& target,
                                                const Text& ormAttributeName,
                                                const Text& attributeName, TNamespaces namespaces);
};

// The items of a container value text: "[a,'b,c']" gives a and b,c.
bool SplitOrmAttributeListText(const String::CSmartString<wchar_t>& text,
                               std::list<String::CSmartString<wchar_t>>& items);
// The pairs of an indexed container's value text: "[k:v],[x:'y:z']" gives (k, v) and (x, y:z);
// an item without ":" is both key and value.
bool SplitOrmAttributePairListText(
    const String::CSmartString<wchar_t>& text,
    std::list<std::pair<String::CSmartString<wchar_t>, String::CSmartString<wchar_t>>>& items);

} // namespace Logic
