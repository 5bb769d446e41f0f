/*
 * Turns annotation elements back into ordinary XML attributes and elements. The outer conversion
 * selects annotations or blocks of them, opens an optional wrapper element and passes each
 * annotation to the child conversion, which writes values and sends arrays to the array
 * conversion; annotations inside an array lead back to the child conversion. The set of converted
 * nodes in the record ties the passes together, so that a value handled as an attribute is not
 * written again as an element. Separate lookups find annotations by full name, and one copies a
 * value straight into an attribute.
 */
#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXmlHelper/annotationxmlhelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlnamespace.h>

#include <boost/make_shared.hpp>

#include <libxml/tree.h>

#include <string>

namespace ProgramParser2
{

namespace
{

typedef CAnnotationXmlHelper::Text Text;
typedef CAnnotationXmlHelper::TNamespaces TNamespaces;
typedef CAnnotationXmlHelper::TNodeList TNodeList;
typedef boost::shared_ptr<Quenta::CXmlElement> TElement;

const int kNodeElement = 1;

bool HasText(const Text& text)
{
    return !text.IsNullOrEmpty();
}

TElement ElementOf(const Quenta::CXmlNode& node)
{
    return boost::make_shared<Quenta::CXmlElement>(node.GetManipulator(), node.GetXmlNode());
}

TElement AddChild(Quenta::CXmlElement& parent, const wchar_t* name)
{
    return parent.AddChildElement(name, boost::shared_ptr<Quenta::CXmlNamespace>(), Text());
}

// The element nodes of a selection, in document order.
std::vector<TElement> SelectElements(const Quenta::CXmlNode& node, const Text& xpath,
                                     const Text& mask, TNamespaces namespaces)
{
    std::wstring expression = xpath.c_str();
    if (HasText(mask))
        expression += L"[" + std::wstring(mask.c_str()) + L"]";
    std::vector<TElement> elements;
    TNodeList list = node.SelectNodes(expression.c_str(), namespaces);
    // A missing result counts as an empty selection, so callers can loop without a check.
    if (!list)
        return elements;
    for (const boost::shared_ptr<Quenta::CXmlNode>& item : *list) {
        // Attributes, text and other nodes are dropped here, because ElementOf wraps a node
        // without looking at its type.
        if (item->GetNodeType() == kNodeElement)
            elements.push_back(ElementOf(*item));
    }
    return elements;
}

// The annotations of an element's annotation block with that full name, compared as text.
std::vector<TElement> SelectAnnotationsByFullName(const Quenta::CXmlElement& element,
                                                  const Text& fullName, TNamespaces namespaces)
{
    std::vector<TElement> matching;
    // Only a block directly below the element is searched; annotations nested inside other
    // annotations are not found.
    for (const TElement& annotation :
         SelectElements(element, Text(L"annotations/annotation"), Text(), namespaces)) {
        if (annotation->GetAttribute(L"full-name") == fullName)
            matching.push_back(annotation);
    }
    return matching;
}

// Derives the record for one level further down. Default values are meant for the outer target and
// would otherwise be set again on each nested element that runs through the child conversion.
// Masks and naming rules stay as they were, and the mode is chosen by the caller.
stConvertFromAnnotationsCfg MakeChildCfg(const stConvertFromAnnotationsCfg& cfg, int nMode)
{
    stConvertFromAnnotationsCfg child(cfg);
    child.strXpath = Text(L"*");
    child.mapDefaultValues.clear();
    child.strEncapsuler = Text();
    child.strEncapsulerNs = Text();
    child.enmConvertMode = nMode;
    return child;
}

bool IsValidElementName(const Text& name)
{
    if (name.IsNullOrEmpty())
        return false;
    const String::CSmartString<char> utf8 = String::ConvertToNarrow(name, "UTF-8");
    // The libxml2 function returns 0 for a valid name, and its second argument 0 allows no
    // surrounding blanks. An NCName has no colon, so a:b is refused just like 1.
    return xmlValidateNCName(reinterpret_cast<const xmlChar*>(utf8.c_str()), 0) == 0;
}

// The name of the annotation an element belongs to, for messages.
Text EnclosingAnnotationName(const Quenta::CXmlElement& element)
{
    // The search starts at the parent, so an annotation passed in is not reported as its own
    // owner. The nearest enclosing annotation wins, and without one the result is an empty text.
    for (TElement parent = element.GetParentElement(); parent;
         parent = parent->GetParentElement()) {
        if (parent->GetName() == L"annotation")
            return parent->GetAttribute(L"name");
    }
    return Text();
}

} // namespace

bool CAnnotationXmlHelper::ConvertAnnotationElementsToXmlNodes(Quenta::CXmlElement& source,
                                                               Quenta::CXmlElement& target,
                                                               stConvertFromAnnotationsCfg& cfg,
                                                               TNamespaces namespaces)
{
    // The mask is part of this XPath, while the full name is applied afterwards to the elements
    // found.
    std::vector<TElement> selected = SelectElements(source, cfg.strXpath, cfg.strMask, namespaces);
    // Full names come from parsed sources: they are compared as text, never put into XPath.
    if (HasText(cfg.strFullName)) {
        std::vector<TElement> matching;
        for (const TElement& element : selected) {
            if (element->GetAttribute(L"full-name") == cfg.strFullName)
                matching.push_back(element);
        }
        selected.swap(matching);
    }
    // Leaving before the wrapper is created keeps an empty wrapper element out of the target.
    if (selected.empty())
        return true;
    TElement container = ElementOf(target);
    if (HasText(cfg.strEncapsuler)) {
        container = AddChild(*container, cfg.strEncapsuler.c_str());
        // The empty first argument sets the namespace without a prefix, as the default one of the
        // wrapper.
        if (HasText(cfg.strEncapsulerNs))
            container->SetNamespace(L"", cfg.strEncapsulerNs.c_str());
    }
    for (const TElement& element : selected) {
        const Text name = element->GetName();
        if (name == L"annotations") {
            // A block is handled by selecting its annotations through this same function. The new
            // xpath is written into the caller's record and remains there after the call.
            cfg.strXpath = Text(L"annotation");
            ConvertAnnotationElementsToXmlNodes(*element, *container, cfg, namespaces);
        } else if (name == L"annotation") {
            ConvertAnnotationElementChildsToXmlNodes(*element, *container, cfg, namespaces);
        } else {
            ThrowInvalidAstDocumentException(
                source, Text(L"Can't convert Annotations to * from unknown element ") + name);
        }
    }
    return true;
}

// Runs up to two passes over the same children, attributes first. In the combined mode a key-value
// with a simple value thus ends up as an attribute, and one with an array, which the first pass
// cannot express, as an element in the second.
bool CAnnotationXmlHelper::ConvertAnnotationElementChildsToXmlNodes(
    Quenta::CXmlElement& annotation, Quenta::CXmlElement& target, stConvertFromAnnotationsCfg& cfg,
    TNamespaces namespaces)
{
    const Text children(L"*");
    const int mode = cfg.enmConvertMode;
    if (mode == stConvertFromAnnotationsCfg::ConvertModeAttributes ||
        mode == stConvertFromAnnotationsCfg::ConvertModeElementsAndAttributes) {
        for (const TElement& child :
             SelectElements(annotation, children, cfg.strChildMask, namespaces)) {
            stConvertFromAnnotationsCfg childCfg =
                MakeChildCfg(cfg, stConvertFromAnnotationsCfg::ConvertModeAttributes);
            // The name must be tested first: the second check marks the node, and an
            // annotation-value marked here would be skipped by the element pass below.
            if (child->GetName() == L"annotation-key-value" && !IsNodeAlreadyConverted(*child, cfg))
                ConvertAnnotationKeyValueToXmlNodes(*child, target, childCfg, namespaces);
        }
    }
    // Placed after the attribute pass so that values from the annotation win and defaults only
    // fill the gaps. It runs in each mode, even when no attribute was converted.
    ApplyDefaultValues(target, cfg);
    if (mode == stConvertFromAnnotationsCfg::ConvertModeElements ||
        mode == stConvertFromAnnotationsCfg::ConvertModeElementsAndAttributes) {
        for (const TElement& child :
             SelectElements(annotation, children, cfg.strChildMask, namespaces)) {
            stConvertFromAnnotationsCfg childCfg =
                MakeChildCfg(cfg, stConvertFromAnnotationsCfg::ConvertModeElements);
            const Text name = child->GetName();
            if (name == L"annotation-key-value") {
                // The key-value itself may already be marked by the attribute pass, so it is
                // passed on without a check; the mark on its value decides whether anything is
                // written.
                ConvertAnnotationKeyValueToXmlNodes(*child, target, childCfg, namespaces);
            } else if (name == L"annotation-array") {
                ConvertAnnotationElementArrayToXmlNodes(*child, target, childCfg, namespaces);
            } else if (name == L"annotation-value") {
                // A value without a key has no name to use, so it goes into an element called
                // value.
                if (!IsNodeAlreadyConverted(*child, cfg)) {
                    TElement value = AddChild(target, L"value");
                    value->SetText(GetAnnotationValueText(*child, cfg, namespaces), true);
                }
            } else {
                // Only the element pass rejects unknown children; the attribute pass ignores
                // whatever is not a key-value.
                ThrowInvalidAstDocumentException(
                    annotation, Text(L"Unknown annotation attribute to convert("
                                     L"ConvertAnnotationElementChildsToXmlNodes) to XML ") +
                                    name);
            }
        }
    }
    return true;
}

// The record's mode decides the form: a key length with value 20 becomes an attribute length in
// attribute mode and otherwise an element length with text 20.
bool CAnnotationXmlHelper::ConvertAnnotationKeyValueToXmlNodes(Quenta::CXmlElement& keyValue,
                                                               Quenta::CXmlElement& target,
                                                               stConvertFromAnnotationsCfg& cfg,
                                                               TNamespaces namespaces)
{
    boost::shared_ptr<Quenta::CXmlElement::ElementList> values = keyValue.GetChildElements();
    const int count = values ? values->GetCount() : 0;
    // A missing list and an empty one are treated alike. Since both checks throw, the access to
    // the first entry below is reached with exactly one child.
    if (count == 0)
        ThrowInvalidAstDocumentException(keyValue,
                                         Text(L"Invalid <key-value> element, missing child value"));
    if (count > 1)
        ThrowInvalidAstDocumentException(
            keyValue, Text(L"Invalid <key-value> element, too many child values"));
    TElement value = values->GetAt(0);
    const Text key = ConvertNameToCorrectValue(keyValue.GetAttribute(L"name"), cfg, 0);
    const Text valueName = value->GetName();
    if (cfg.enmConvertMode == stConvertFromAnnotationsCfg::ConvertModeAttributes) {
        // An array is neither marked nor reported here, which leaves it to the element pass.
        if (valueName == L"annotation-value" && !IsNodeAlreadyConverted(*value, cfg)) {
            const Text text = GetAnnotationValueText(*value, cfg, namespaces);
            // An empty text sets no attribute. The value is marked by then, so in the combined
            // mode the element pass does not write it either.
            if (HasText(text))
                target.SetAttribute(key.c_str(), text.c_str());
        }
        return true;
    }
    if (valueName == L"annotation-value") {
        if (!IsNodeAlreadyConverted(*value, cfg)) {
            TElement element = AddChild(target, key.c_str());
            element->SetText(GetAnnotationValueText(*value, cfg, namespaces), true);
        }
    } else if (valueName == L"annotation-array") {
        // The key names one surrounding element and the items go inside: key cascade with the
        // values persist and remove gives an element cascade with two empty children, persist and
        // remove.
        TElement element = AddChild(target, key.c_str());
        ConvertAnnotationElementArrayToXmlNodes(*value, *element, cfg, namespaces);
    } else {
        ThrowInvalidAstDocumentException(
            keyValue,
            Text(L"Unknown annotation attribute to convert to XML element: ") + valueName);
    }
    return true;
}

// Writes the items in document order, each in the form its kind calls for. Nothing is marked as
// converted at this level; that happens only when a nested annotation goes back to the child
// conversion.
bool CAnnotationXmlHelper::ConvertAnnotationElementArrayToXmlNodes(Quenta::CXmlElement& array,
                                                                   Quenta::CXmlElement& target,
                                                                   stConvertFromAnnotationsCfg& cfg,
                                                                   TNamespaces namespaces)
{
    for (const TElement& item : SelectElements(array, Text(L"*"), cfg.strChildMask, namespaces)) {
        const Text name = item->GetName();
        if (name == L"annotation") {
            // The namespace part is cut off before the name conversion: App\JoinColumn becomes
            // JoinColumn and, with the separated form configured, join-column.
            const Text elementName = ConvertNameToCorrectValue(
                GetShortAnnotationName(item->GetAttribute(L"name")), cfg, 0);
            TElement element = AddChild(target, elementName.c_str());
            // An annotation inside an array gets a fresh element, so both attributes and child
            // elements can be written whatever mode the array was reached in.
            stConvertFromAnnotationsCfg childCfg =
                MakeChildCfg(cfg, stConvertFromAnnotationsCfg::ConvertModeElementsAndAttributes);
            ConvertAnnotationElementChildsToXmlNodes(*item, *element, childCfg, namespaces);
        } else if (name == L"annotation-value") {
            const Text value = GetAnnotationValueText(*item, cfg, namespaces);
            // The value itself becomes the element name. It is shortened, but does not go through
            // rename rules or case conversion.
            const Text elementName = GetShortAnnotationName(value);
            // A value that is no XML name ("", "1") would make the output ill-formed.
            if (!IsValidElementName(elementName)) {
                const String::CSmartString<char> annotationName =
                    String::ConvertToNarrow(EnclosingAnnotationName(array), "UTF-8");
                const String::CSmartString<char> valueText =
                    String::ConvertToNarrow(value, "UTF-8");
                QN_TRACEA(Quenta::Debug::TraceTypeLog,
                          "#WARNING: Array value [%s] of annotation [%s] isn't a valid XML name; "
                          "skipped\n",
                          valueText.c_str(), annotationName.c_str());
                // Only this item is left out; the remaining items of the array are still
                // converted.
                continue;
            }
            AddChild(target, elementName.c_str());
        } else if (name == L"annotation-key-value") {
            // The key is free text here and is kept unconverted in an attribute, so it does not
            // have to be a valid element name.
            TElement element = AddChild(target, L"key-value");
            element->SetAttribute(L"name", item->GetAttribute(L"name").c_str());
            element->SetAttribute(L"encapsuler", item->GetAttribute(L"encapsuler").c_str());
            element->SetAttribute(L"divider", item->GetAttribute(L"divider").c_str());
            element->SetAttribute(L"value",
                                  GetAnnotationValuesText(*item, cfg, namespaces).c_str());
        } else {
            ThrowInvalidAstDocumentException(
                array, Text(L"Unknown annotation attribute to convert to XML element: ") + name);
        }
    }
    return true;
}

// The value is returned just as the attribute holds it. Any other element, an array for instance,
// throws, so callers that accept several kinds must test the name beforehand.
CAnnotationXmlHelper::Text
CAnnotationXmlHelper::GetAnnotationValueText(const Quenta::CXmlElement& element,
                                             const stConvertFromAnnotationsCfg&, TNamespaces)
{
    const Text name = element.GetName();
    if (name != L"annotation-value")
        ThrowInvalidAstDocumentException(
            element, Text(L"Unknown annotation type to convert it to string: ") + name);
    return element.GetAttribute(L"value");
}

// Joins the values of all child elements without a separator: a and b give ab. No children give an
// empty text, and a child that is not an annotation-value throws.
CAnnotationXmlHelper::Text
CAnnotationXmlHelper::GetAnnotationValuesText(const Quenta::CXmlElement& element,
                                              const stConvertFromAnnotationsCfg& cfg,
                                              TNamespaces namespaces)
{
    std::wstring text;
    boost::shared_ptr<Quenta::CXmlElement::ElementList> children = element.GetChildElements();
    if (children) {
        for (const TElement& child : *children) {
            const Text value = GetAnnotationValueText(*child, cfg, namespaces);
            // A null text has no characters to append, so it is passed over.
            if (!value.IsNull())
                text += value.c_str();
        }
    }
    return Text(text);
}

// Keeps what follows the last backslash, then drops spaces and turns commas into hyphens:
// App\Unique, Index becomes Unique-Index. A null name gives an empty text, and so does a name
// ending in a backslash.
CAnnotationXmlHelper::Text CAnnotationXmlHelper::GetShortAnnotationName(const Text& strName)
{
    std::wstring name = strName.IsNull() ? std::wstring() : std::wstring(strName.c_str());
    const std::size_t slash = name.rfind(L'\\');
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    std::wstring out;
    for (wchar_t c : name) {
        if (c == L' ')
            continue;
        out += c == L',' ? L'-' : c;
    }
    return Text(out);
}

bool CAnnotationXmlHelper::IsNodeAlreadyConverted(const Quenta::CXmlNode& node,
                                                  const stConvertFromAnnotationsCfg& cfg)
{
    // The insertion does test and mark in one step: the first call for a node gives false, later
    // ones true. The underlying node is the key, so separate wrappers of one node count as the
    // same. pConvertedNodes must point to a set, and it has to be shared by the copied records for
    // the passes to see each other's marks.
    return !cfg.pConvertedNodes->insert(node.GetXmlNode()).second;
}

bool CAnnotationXmlHelper::ApplyDefaultValues(Quenta::CXmlElement& target,
                                              const stConvertFromAnnotationsCfg& cfg)
{
    for (const auto& entry : cfg.mapDefaultValues) {
        // An attribute that is present is kept, even with an empty value.
        if (!target.HasAttribute(entry.first.c_str()))
            target.SetAttribute(entry.first.c_str(), entry.second.c_str());
    }
    return true;
}

bool CAnnotationXmlHelper::ExistsAnnotationElementByFullName(const Quenta::CXmlElement& element,
                                                             const Text& strFullName,
                                                             TNamespaces namespaces)
{
    return !SelectAnnotationsByFullName(element, strFullName, namespaces).empty();
}

// The first matching annotation that has a child element supplies the value; later matches are not
// looked at.
bool CAnnotationXmlHelper::ConvertAnnotationElementToAttribute(const Quenta::CXmlElement& source,
                                                               Quenta::CXmlElement& target,
                                                               const Text& strFullName,
                                                               const Text& strAttribute,
                                                               TNamespaces namespaces)
{
    if (!HasText(strAttribute)) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Missing attribute name in ConvertAnnotationElementToAttribute"));
    }
    for (const TElement& annotation :
         SelectAnnotationsByFullName(source, strFullName, namespaces)) {
        TElement first = annotation->GetFirstChildElement();
        // An annotation without content does not end the search, since another one of the same
        // name may hold a value.
        if (!first)
            continue;
        const stConvertFromAnnotationsCfg cfg;
        target.SetAttribute(strAttribute.c_str(),
                            GetAnnotationValueText(*first, cfg, namespaces).c_str());
        return true;
    }
    return false;
}

} // namespace ProgramParser2
