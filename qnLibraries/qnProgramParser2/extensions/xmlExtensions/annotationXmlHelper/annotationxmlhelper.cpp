/*
 * Turns plain XML nodes picked by XPath into annotation, annotation-key-value and annotation-value
 * elements, and holds the name conversion that both directions share. The root conversion selects
 * nodes, has the target container prepared, then hands the nodes to the child conversion. For an
 * element with content of its own the child conversion recurses with a copied record, first over
 * the attributes, then over the child elements, until attributes and empty elements end the
 * descent. The record given to the root conversion is also state: its creation settings are used
 * up once the containers exist.
 */
#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXmlHelper/annotationxmlhelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlnamespace.h>
#include <qnCore/qnXmlManipulator/xmltextfunctions.h>

#include <boost/make_shared.hpp>

#include <cwctype>
#include <string>

namespace ProgramParser2
{

namespace
{

typedef CAnnotationXmlHelper::Text Text;
typedef CAnnotationXmlHelper::TNamespaces TNamespaces;
typedef CAnnotationXmlHelper::TNodeList TNodeList;
typedef boost::shared_ptr<Quenta::CXmlElement> TElement;

// The two node kinds the child conversion accepts; anything else an XPath selects, such as text,
// ends in an exception.
const int kNodeElement = 1;
const int kNodeAttribute = 2;

bool HasText(const Text& text)
{
    return !text.IsNullOrEmpty();
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix)
{
    // The compared range is clamped to the text, so a text shorter than the prefix is simply
    // unequal. An empty prefix matches everything.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Camel case to hyphen-separated lower case; a run of capitals stays together.
std::wstring CamelCaseToSeparated(const std::wstring& text)
{
    bool bHasUpper = false;
    for (wchar_t c : text)
        bHasUpper = bHasUpper || std::iswupper(static_cast<wint_t>(c));
    // Text without capitals is returned untouched, so its spaces stay; in the loop below spaces
    // become hyphens.
    if (!bHasUpper)
        return text;
    std::wstring out;
    bool bInCapitalRun = false;
    for (wchar_t c : text) {
        if (std::iswupper(static_cast<wint_t>(c))) {
            // Only the first capital of a run gets a hyphen, and none is added after an existing
            // one: FooBar gives foo-bar, myURLPath gives my-urlpath.
            if (!out.empty() && out.back() != L'-' && !bInCapitalRun)
                out += L'-';
            out += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
            bInCapitalRun = true;
        } else if (c == L' ') {
            // Several spaces in a row collapse into one hyphen.
            if (out.empty() || out.back() != L'-')
                out += L'-';
        } else {
            out += c;
            bInCapitalRun = false;
        }
    }
    return out;
}

// Hyphen-separated to camel case.
std::wstring SeparatedToCamelCase(const std::wstring& text, bool bUpperFirst)
{
    std::wstring out;
    bool bUpperNext = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wint_t c = static_cast<wint_t>(text[i]);
        // The first character is set to the requested case, and a hyphen in that place is kept
        // because this branch is tested first. foo-bar gives fooBar, or FooBar with bUpperFirst.
        if (i == 0) {
            out += static_cast<wchar_t>(bUpperFirst ? std::towupper(c) : std::towlower(c));
        } else if (text[i] == L'-') {
            // The hyphen is dropped and only remembered, so a doubled one acts as one and a
            // trailing one vanishes.
            bUpperNext = true;
        } else {
            out += bUpperNext ? static_cast<wchar_t>(std::towupper(c)) : text[i];
            bUpperNext = false;
        }
    }
    return out;
}

// The mask becomes a predicate on the expression: xpath item with mask @id is evaluated as
// item[@id].
TNodeList Select(const Quenta::CXmlNode& node, const Text& xpath, const Text& mask,
                 TNamespaces namespaces)
{
    std::wstring expression = xpath.c_str();
    if (HasText(mask))
        expression += L"[" + std::wstring(mask.c_str()) + L"]";
    TNodeList list = node.SelectNodes(expression.c_str(), namespaces);
    // Callers use the list without a null check, so a missing result is replaced by an empty list.
    if (!list)
        list.reset(new Quenta::CXmlAbstractList<boost::shared_ptr<Quenta::CXmlNode>>());
    return list;
}

TElement ElementOf(const Quenta::CXmlNode& node)
{
    // The node type is not checked here; callers must pass an element node.
    return boost::make_shared<Quenta::CXmlElement>(node.GetManipulator(), node.GetXmlNode());
}

TElement AddChild(Quenta::CXmlElement& parent, const wchar_t* name)
{
    return parent.AddChildElement(name, boost::shared_ptr<Quenta::CXmlNamespace>(), Text());
}

// Returns the element that is to receive the content, which is not always the one carrying the
// name: for annotation-key-value it is an annotation-array nested inside, so that one key can hold
// several items.
TElement CreateAnnotationContainer(const Text& kind, const Text& name, Quenta::CXmlElement& parent,
                                   const stConvertToAnnotationsCfg& cfg)
{
    // Annotation names alone get the prefix and the capital first letter. With camel case and
    // strPrefix App, foo-bar becomes App\FooBar here but fooBar for the other kinds.
    if (kind == L"annotation") {
        TElement annotation = AddChild(parent, L"annotation");
        annotation->SetAttribute(L"name", CAnnotationXmlHelper::ConvertNameToCorrectValue(
                                              name, cfg,
                                              CAnnotationXmlHelper::NameFlagAddPrefix |
                                                  CAnnotationXmlHelper::NameFlagUpperFirst)
                                              .c_str());
        return annotation;
    }
    const Text converted = CAnnotationXmlHelper::ConvertNameToCorrectValue(name, cfg, 0);
    if (kind == L"annotation-key-value") {
        TElement keyValue = AddChild(parent, L"annotation-key-value");
        keyValue->SetAttribute(L"name", converted.c_str());
        return AddChild(*keyValue, L"annotation-array");
    }
    TElement container = AddChild(parent, kind.c_str());
    container->SetAttribute(L"name", converted.c_str());
    return container;
}

// Creates the wrapper and the named container once, unless nothing was selected.
TElement PrepareAnnotationContainer(const TNodeList& list, TElement container,
                                    stConvertToAnnotationsCfg& cfg)
{
    // An empty selection leaves the record and the container as they are, so a later call can
    // still create the elements.
    if (list->IsEmpty() && !cfg.bAlwaysCreate)
        return container;
    // Each setting is cleared once it has been acted on. The root conversion may call this twice
    // with one record, and the second call must not add another wrapper or named container.
    cfg.bAlwaysCreate = false;
    if (cfg.bEncapsule) {
        container = AddChild(*container, L"annotations");
        cfg.bEncapsule = false;
    }
    if (HasText(cfg.strName)) {
        container =
            CreateAnnotationContainer(cfg.strAnnotationElement, cfg.strName, *container, cfg);
        // Cleared only after the call above, which receives this very string by reference.
        cfg.strName = Text();
    }
    return container;
}

// Closes the recursion: the nodes found below the element go back through the public child
// conversion, which comes here again for deeper elements.
void ConvertXmlElementContentToAnnotationItems(const Quenta::CXmlElement& element,
                                               Quenta::CXmlElement& container,
                                               stConvertToAnnotationsCfg& cfg,
                                               TNamespaces namespaces)
{
    TNodeList list = Select(element, cfg.strXpath, cfg.strMask, namespaces);
    CAnnotationXmlHelper::ConvertChildXpathItemsToAnnotationElements(list, container, cfg,
                                                                     namespaces);
}

// An attribute id with text 5 becomes a key-value named id holding one annotation-value with value
// 5. The key goes through the name conversion, the text does not.
void ConvertXmlAttributeToKeyValue(const Quenta::CXmlNode& attribute,
                                   Quenta::CXmlElement& container,
                                   const stConvertToAnnotationsCfg& cfg)
{
    TElement keyValue = AddChild(container, L"annotation-key-value");
    keyValue->SetAttribute(
        L"name",
        CAnnotationXmlHelper::ConvertNameToCorrectValue(attribute.GetName(), cfg, 0).c_str());
    TElement value = AddChild(*keyValue, L"annotation-value");
    value->SetAttribute(L"value", attribute.GetText().c_str());
}

void ConvertXmlElementToAnnotationItem(const Quenta::CXmlElement& element,
                                       Quenta::CXmlElement& container,
                                       stConvertToAnnotationsCfg& cfg, TNamespaces namespaces)
{
    const Text name = element.GetName();
    const bool bAttributes = element.HasAttributes();
    const bool bChildren = element.HasChildElements();
    // With neither attributes nor child elements, the name itself becomes the value. Rename rules
    // and prefix removal still apply to it; only the case conversion is left out.
    if (!bAttributes && !bChildren) {
        TElement value = AddChild(container, L"annotation-value");
        value->SetAttribute(L"value", CAnnotationXmlHelper::ConvertNameToCorrectValue(
                                          name, cfg, CAnnotationXmlHelper::NameFlagNoCaseConversion)
                                          .c_str());
        return;
    }
    // Looked up with the name as it stands in the source, before renaming or case conversion.
    const bool bAsAnnotation = cfg.setAsAnnotation.count(name) != 0;
    TElement inner = CreateAnnotationContainer(
        Text(bAsAnnotation ? L"annotation" : L"annotation-key-value"), name, container, cfg);
    if (bAttributes) {
        // Each pass sets its xpath in a copy of its own, so the caller's record stays unchanged
        // for the sibling nodes.
        stConvertToAnnotationsCfg child(cfg);
        child.strXpath = Text(L"@*");
        ConvertXmlElementContentToAnnotationItems(element, *inner, child, namespaces);
    }
    if (bChildren) {
        stConvertToAnnotationsCfg child(cfg);
        child.strXpath = Text(L"*");
        ConvertXmlElementContentToAnnotationItems(element, *inner, child, namespaces);
    }
}

} // namespace

// A rename rule has the last word: it is matched against the unaltered name, and its result is
// returned without any further step. Otherwise prefix removal, case conversion and prefix addition
// follow in that order. With strRemovePrefix x-, strPrefix App, camel case and the flags for
// prefix and capital, x-foo-bar becomes foo-bar, then FooBar, then App\FooBar.
CAnnotationXmlHelper::Text
CAnnotationXmlHelper::ConvertNameToCorrectValue(const Text& strName,
                                                const stConvertAnnotationCfgBase& cfg, int nFlags)
{
    auto rule = cfg.mapRenameRules.find(strName);
    if (rule != cfg.mapRenameRules.end())
        return rule->second;
    std::wstring name = strName.IsNull() ? std::wstring() : std::wstring(strName.c_str());
    if (HasText(cfg.strRemovePrefix) && StartsWith(name, cfg.strRemovePrefix.c_str()))
        name.erase(0, static_cast<std::size_t>(cfg.strRemovePrefix.GetLength()));
    if ((nFlags & NameFlagNoCaseConversion) == 0) {
        if (cfg.enmNameConversion == stConvertAnnotationCfgBase::NameConversionToSeparated)
            name = CamelCaseToSeparated(name);
        else if (cfg.enmNameConversion == stConvertAnnotationCfgBase::NameConversionToCamelCase)
            name = SeparatedToCamelCase(name, (nFlags & NameFlagUpperFirst) != 0);
    }
    // Done after the case conversion so that the prefix keeps its own spelling. A name that
    // already starts with it is not prefixed twice.
    if ((nFlags & NameFlagAddPrefix) != 0 && HasText(cfg.strPrefix)) {
        const std::wstring prefix = std::wstring(cfg.strPrefix.c_str()) + L"\\";
        if (!StartsWith(name, prefix))
            name = prefix + name;
    }
    return Text(name);
}

void CAnnotationXmlHelper::ThrowInvalidAstDocumentException(const Quenta::CXmlElement& element,
                                                            const Text& strMessage)
{
    const Text path = Quenta::GetElementPath(ElementOf(element));
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"%ts - in element [%ts]",
                                                                 strMessage.c_str(), path.c_str()));
}

bool CAnnotationXmlHelper::ConvertRootXpathItemsToAnnotationElement(Quenta::CXmlElement& source,
                                                                    Quenta::CXmlElement& target,
                                                                    stConvertToAnnotationsCfg& cfg,
                                                                    TNamespaces namespaces)
{
    if (HasText(cfg.strElement) && HasText(cfg.strMask)) {
        QN_THROW(
            Quenta::exception(true) << Quenta::MakeErrorMessage(
                L"Invalid annotation mask settings. can't use `element` together with `mask`"));
    }
    // The root selections bind no namespaces; the nested ones bind those of the source.
    const TNamespaces none;
    TElement container = ElementOf(target);
    if (HasText(cfg.strElement)) {
        // Comparing the local name finds the element whatever its namespace, without a bound
        // prefix.
        const std::wstring element =
            L"*[local-name()='" + std::wstring(cfg.strElement.c_str()) + L"']";
        TNodeList attributes = Select(source, Text(element + L"/@*"), Text(), none);
        // Whichever of the two selections first holds something creates the container; the other
        // then continues in the same one.
        container = PrepareAnnotationContainer(attributes, container, cfg);
        ConvertChildXpathItemsToAnnotationElements(attributes, *container, cfg, namespaces);
        TNodeList children = Select(source, Text(element + L"/*"), Text(), none);
        container = PrepareAnnotationContainer(children, container, cfg);
        ConvertChildXpathItemsToAnnotationElements(children, *container, cfg, namespaces);
        return true;
    }
    TNodeList list = Select(source, cfg.strXpath, cfg.strMask, none);
    container = PrepareAnnotationContainer(list, container, cfg);
    ConvertChildXpathItemsToAnnotationElements(list, *container, cfg, namespaces);
    return true;
}

// Handles the nodes in list order and only reads the record, so one record can serve several
// lists, as the root conversion needs.
bool CAnnotationXmlHelper::ConvertChildXpathItemsToAnnotationElements(
    TNodeList nodes, Quenta::CXmlElement& target, stConvertToAnnotationsCfg& cfg,
    TNamespaces namespaces)
{
    if (!nodes)
        return true;
    for (const boost::shared_ptr<Quenta::CXmlNode>& node : *nodes) {
        const int type = node->GetNodeType();
        if (type == kNodeAttribute) {
            ConvertXmlAttributeToKeyValue(*node, target, cfg);
        } else if (type == kNodeElement) {
            ConvertXmlElementToAnnotationItem(*ElementOf(*node), target, cfg, namespaces);
        } else {
            QN_THROW(Quenta::exception(true)
                     << Quenta::MakeErrorMessage(L"Unknown node type for conversion [%d]", type));
        }
    }
    return true;
}

} // namespace ProgramParser2
