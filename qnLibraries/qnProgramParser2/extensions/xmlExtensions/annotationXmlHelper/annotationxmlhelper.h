/*
 * Declares the static entry points that move data between annotation elements and plain XML,
 * together with the types they share. In both directions an outer call selects nodes with the
 * XPath of its record and passes them to calls that walk down the tree and append to the target.
 * The outer calls may change the record they are given, so its fields have to be set again before
 * it is reused. Malformed input is reported by exception, not through the bool result of a
 * conversion.
 */
#pragma once

#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXmlHelper/stconvertfromannotationscfg.h>
#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXmlHelper/stconverttoannotationscfg.h>

#include <qnCore/qnXmlManipulator/xmlabstractlist.h>

#include <boost/shared_ptr.hpp>

namespace Quenta
{
// Forward declarations are enough, since these types appear here only behind references and smart
// pointers.
class CXmlElement;
class CXmlNode;
class CXmlNamespaceList2;
} // namespace Quenta

namespace ProgramParser2
{

// Converts between the annotation elements of AST XML documents and ordinary XML attributes and
// elements, in both directions; every call is driven by its configuration record.
class CAnnotationXmlHelper
{
public:
    typedef String::CSmartString<wchar_t> Text;
    typedef boost::shared_ptr<Quenta::CXmlAbstractList<boost::shared_ptr<Quenta::CXmlNode>>>
        TNodeList;
    typedef boost::shared_ptr<Quenta::CXmlNamespaceList2> TNamespaces;

    // Bits to be combined, with 0 for none. NameFlagUpperFirst matters only when camel case is
    // configured, and NameFlagNoCaseConversion overrides it; NameFlagAddPrefix does nothing while
    // strPrefix is empty.
    enum TenmNameFlags {
        NameFlagAddPrefix = 1,
        NameFlagUpperFirst = 2,
        NameFlagNoCaseConversion = 4
    };

    static Text ConvertNameToCorrectValue(const Text& strName,
                                          const stConvertAnnotationCfgBase& cfg, int nFlags);
    // Being marked as not returning, it can end a failed check without a return statement behind
    // it.
    [[noreturn]] static void ThrowInvalidAstDocumentException(const Quenta::CXmlElement& element,
                                                              const Text& strMessage);

    // Plain XML to annotation elements.
    static bool ConvertRootXpathItemsToAnnotationElement(Quenta::CXmlElement& source,
                                                         Quenta::CXmlElement& target,
                                                         stConvertToAnnotationsCfg& cfg,
                                                         TNamespaces namespaces);
    // A null list means that there is nothing to convert and is no error.
    static bool ConvertChildXpathItemsToAnnotationElements(TNodeList nodes,
                                                           Quenta::CXmlElement& target,
                                                           stConvertToAnnotationsCfg& cfg,
                                                           TNamespaces namespaces);

    // Annotation elements to plain XML.
    static bool ConvertAnnotationElementsToXmlNodes(Quenta::CXmlElement& source,
                                                    Quenta::CXmlElement& target,
                                                    stConvertFromAnnotationsCfg& cfg,
                                                    TNamespaces namespaces);
    static bool ConvertAnnotationElementChildsToXmlNodes(Quenta::CXmlElement& annotation,
                                                         Quenta::CXmlElement& target,
                                                         stConvertFromAnnotationsCfg& cfg,
                                                         TNamespaces namespaces);
    // Expects exactly one child element below keyValue and throws otherwise. In attribute mode an
    // array value is passed over silently.
    static bool ConvertAnnotationKeyValueToXmlNodes(Quenta::CXmlElement& keyValue,
                                                    Quenta::CXmlElement& target,
                                                    stConvertFromAnnotationsCfg& cfg,
                                                    TNamespaces namespaces);
    // Appends one element per convertible item to target; the caller creates the surrounding
    // element if one is wanted.
    static bool ConvertAnnotationElementArrayToXmlNodes(Quenta::CXmlElement& array,
                                                        Quenta::CXmlElement& target,
                                                        stConvertFromAnnotationsCfg& cfg,
                                                        TNamespaces namespaces);
    static Text GetAnnotationValueText(const Quenta::CXmlElement& element,
                                       const stConvertFromAnnotationsCfg& cfg,
                                       TNamespaces namespaces);
    static Text GetAnnotationValuesText(const Quenta::CXmlElement& element,
                                        const stConvertFromAnnotationsCfg& cfg,
                                        TNamespaces namespaces);
    static Text GetShortAnnotationName(const Text& strName);
    // Not a pure query: asking about a node also marks it as converted, so call it only when the
    // node is about to be written.
    static bool IsNodeAlreadyConverted(const Quenta::CXmlNode& node,
                                       const stConvertFromAnnotationsCfg& cfg);
    static bool ApplyDefaultValues(Quenta::CXmlElement& target,
                                   const stConvertFromAnnotationsCfg& cfg);
    static bool ExistsAnnotationElementByFullName(const Quenta::CXmlElement& element,
                                                  const Text& strFullName, TNamespaces namespaces);
    // Returns false and leaves target unchanged when no annotation of that name has a child
    // element; an empty attribute name throws.
    static bool ConvertAnnotationElementToAttribute(const Quenta::CXmlElement& source,
                                                    Quenta::CXmlElement& target,
                                                    const Text& strFullName,
                                                    const Text& strAttribute,
                                                    TNamespaces namespaces);
};

} // namespace ProgramParser2
