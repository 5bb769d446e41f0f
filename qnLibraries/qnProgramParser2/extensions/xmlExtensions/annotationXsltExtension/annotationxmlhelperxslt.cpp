/*
 * Makes the annotation conversions callable from XSLT stylesheets through libxslt extension
 * elements and one XPath function. A one-time registration names the module's initializer, and the
 * initializer attaches the handlers to each transformation context. An element handler checks its
 * nodes, reads its settings from the instruction's attributes, children and rule groups, and
 * passes the source node and the current output node to CAnnotationXmlHelper. Handlers of one
 * direction share a single routine and differ just in the conversion mode or the preset XPath they
 * give it. No state is kept here between calls, since each conversion builds its own settings.
 */
#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXsltExtension/annotationxmlhelperxslt.h>

#include <qnLibraries/qnProgramParser2/extensions/xmlExtensions/annotationXmlHelper/annotationxmlhelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xsltextensionhelper.h>

#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <functional>

namespace ProgramParser2
{

namespace
{

typedef String::CSmartString<wchar_t> Text;
typedef String::CSmartString<char> Narrow;
typedef Quenta::CXsltExtensionHelper Xslt;

// Sources a setting may come from: its attribute, a child element, the element's own content.
enum { FromAttribute = 1, FromChild = 2, FromContent = 4 };

// Splits the source mask into the three flags GetSelectValue takes: FromAttribute | FromChild is 3
// and gives true, true, false, so the element's own content is not considered. The instruction is
// the stylesheet element that carries the setting, which for rules is the rule element and not the
// extension element itself.
Narrow ReadNarrow(xsltTransformContextPtr context, xmlNodePtr node, xmlNodePtr instruction,
                  const char* name, int sources)
{
    return Xslt::GetSelectValue(context, node, instruction, Narrow(name),
                                (sources & FromAttribute) != 0, (sources & FromChild) != 0,
                                (sources & FromContent) != 0);
}

Text Read(xsltTransformContextPtr context, xmlNodePtr node, xmlNodePtr instruction,
          const char* name, int sources)
{
    const Narrow value = ReadNarrow(context, node, instruction, name, sources);
    // A setting that is absent and one that is present but empty both come out as an empty Text,
    // so callers cannot tell them apart and take either as not given.
    if (value.IsNullOrEmpty())
        return Text();
    return String::ConvertToWide(value, "UTF-8");
}

// An empty setting leaves the field as it was.
void ReadInto(Text& field, xsltTransformContextPtr context, xmlNodePtr node, xmlNodePtr instruction,
              const char* name, int sources)
{
    const Text value = Read(context, node, instruction, name, sources);
    // Defaults such as the "annotations/annotation" XPath of stConvertFromAnnotationsCfg therefore
    // survive an absent setting, and a stylesheet cannot clear them by writing an empty one.
    if (!value.IsNullOrEmpty())
        field = value;
}

// The rule elements under a group child of the instruction, in any namespace.
template <class Visit>
void ForEachRule(xmlNodePtr instruction, const wchar_t* group, const wchar_t* rule, Visit visit)
{
    const Quenta::CXmlElement element(nullptr, instruction);
    const std::wstring xpath =
        std::wstring(L"*[local-name()='") + group + L"']/*[local-name()='" + rule + L"']";
    CAnnotationXmlHelper::TNodeList rules = element.SelectNodes(xpath.c_str());
    // A null list means that the instruction has no such rules, which is the usual case and no
    // error.
    if (!rules)
        return;
    for (const boost::shared_ptr<Quenta::CXmlNode>& item : *rules)
        visit(item->GetXmlNode());
}

// Takes the base settings, so both conversion directions fill their rename map through the same
// code.
void ReadRenameRules(xsltTransformContextPtr context, xmlNodePtr node, xmlNodePtr instruction,
                     stConvertAnnotationCfgBase& cfg)
{
    ForEachRule(instruction, L"rename-rules", L"rename", [&](xmlNodePtr rule) {
        const Text source = Read(context, node, rule, "source", FromAttribute | FromChild);
        // The new name may also be the rule's text, as in a rename element with source="id" and
        // the content "key", which maps "id" to "key". The source name has to be an attribute or a
        // child element.
        const Text destination =
            Read(context, node, rule, "destination", FromAttribute | FromChild | FromContent);
        // Assignment lets a later rule for the same source name replace an earlier one; insert
        // would keep the first.
        cfg.mapRenameRules[source] = destination;
    });
}

const wchar_t* const kUnknownFailure = L"Unknown failure in an annotation extension element";

// libxslt calls the handlers from C code, through which a C++ exception must not unwind. Each
// element handler therefore passes its whole work as the body, including the construction of its
// settings and the node checks.
void RunGuarded(xsltTransformContextPtr context, const std::function<void()>& body)
{
    Xslt::RunGuarded(context, body, kUnknownFailure);
}

// The shared routine of the three handlers that create annotations. Despite its name, fixedXpath
// is only a preset, and null means that there is none.
void ConvertXmlToAnnotationElements(xsltTransformContextPtr context, xmlNodePtr node,
                                    xmlNodePtr instruction, const wchar_t* fixedXpath)
{
    RunGuarded(context, [&] {
        stConvertToAnnotationsCfg cfg;
        // Stored before the instruction is read, so that an "xpath" setting can still override it:
        // with the preset "@*" and xpath="@id" the conversion runs with "@id". Setting it
        // afterwards would make the stylesheet's choice ineffective.
        if (fixedXpath != nullptr)
            cfg.strXpath = Text(fixedXpath);
        Xslt::CheckHandlerNodes(context, node, instruction);
        Quenta::CXmlElement source(nullptr, node);
        // In libxslt, context->insert is the node that currently receives output, so the result
        // lands where the extension element stands in the template.
        Quenta::CXmlElement target(nullptr, context->insert);
        CAnnotationXmlHelperXslt::InitializeCfgForConvertXmlToAnnotationElements(context, node,
                                                                                 instruction, cfg);
        CAnnotationXmlHelper::ConvertRootXpathItemsToAnnotationElement(source, target, cfg,
                                                                       source.GetNamespaces());
    });
}

void ConvertAnnotationElementsToXml(xsltTransformContextPtr context, xmlNodePtr node,
                                    xmlNodePtr instruction, int mode)
{
    RunGuarded(context, [&] {
        // Constructed anew for each instruction, together with its pConvertedNodes set. Nodes
        // recorded as converted by one instruction are thus not remembered by the next.
        stConvertFromAnnotationsCfg cfg;
        // The mode follows from the extension element's name; the settings reader below does not
        // touch it.
        cfg.enmConvertMode = mode;
        Xslt::CheckHandlerNodes(context, node, instruction);
        Quenta::CXmlElement source(nullptr, node);
        Quenta::CXmlElement target(nullptr, context->insert);
        CAnnotationXmlHelperXslt::ConvertAnnotationElementsToXmlNodesCfg(context, node, instruction,
                                                                         cfg);
        CAnnotationXmlHelper::ConvertAnnotationElementsToXmlNodes(source, target, cfg,
                                                                  source.GetNamespaces());
    });
}

void ElementsToAttributes(xsltTransformContextPtr c, xmlNodePtr n, xmlNodePtr i, xsltElemPreCompPtr)
{
    ConvertAnnotationElementsToXml(c, n, i, stConvertFromAnnotationsCfg::ConvertModeAttributes);
}

void ElementsToChildElements(xsltTransformContextPtr c, xmlNodePtr n, xmlNodePtr i,
                             xsltElemPreCompPtr)
{
    ConvertAnnotationElementsToXml(c, n, i, stConvertFromAnnotationsCfg::ConvertModeElements);
}

void ElementsToChildElementsAndAttributes(xsltTransformContextPtr c, xmlNodePtr n, xmlNodePtr i,
                                          xsltElemPreCompPtr)
{
    ConvertAnnotationElementsToXml(c, n, i,
                                   stConvertFromAnnotationsCfg::ConvertModeElementsAndAttributes);
}

// Needs no settings struct, because just two names are read. Neither is checked for being empty
// here; they reach the conversion as they were read.
void ElementToAttribute(xsltTransformContextPtr context, xmlNodePtr node, xmlNodePtr instruction,
                        xsltElemPreCompPtr)
{
    RunGuarded(context, [&] {
        Xslt::CheckHandlerNodes(context, node, instruction);
        const Text fullName =
            Read(context, node, instruction, "full-name", FromAttribute | FromChild);
        const Text attribute =
            Read(context, node, instruction, "attribute", FromAttribute | FromChild);
        Quenta::CXmlElement source(nullptr, node);
        Quenta::CXmlElement target(nullptr, context->insert);
        CAnnotationXmlHelper::ConvertAnnotationElementToAttribute(
            source, target, fullName, attribute, source.GetNamespaces());
    });
}

void AttributesToAnnotationElement(xsltTransformContextPtr c, xmlNodePtr n, xmlNodePtr i,
                                   xsltElemPreCompPtr)
{
    // Selects the attributes of the context node unless the instruction has its own "xpath".
    ConvertXmlToAnnotationElements(c, n, i, L"@*");
}

void ElementToAnnotationElement(xsltTransformContextPtr c, xmlNodePtr n, xmlNodePtr i,
                                xsltElemPreCompPtr)
{
    // In XPath "*" matches child elements only, so text and attributes of the context node are not
    // selected by this preset.
    ConvertXmlToAnnotationElements(c, n, i, L"*");
}

void XpathToAnnotationElement(xsltTransformContextPtr c, xmlNodePtr n, xmlNodePtr i,
                              xsltElemPreCompPtr)
{
    // Without a preset strXpath stays empty until the instruction's "xpath" setting fills it.
    ConvertXmlToAnnotationElements(c, n, i, nullptr);
}

void ExistsAnnotationElementByFullName(xmlXPathParserContextPtr parser, int nargs)
{
    Xslt::ReturnBooleanOfContextNode(
        parser, nargs,
        [](xmlNodePtr node, const Text& name) {
            // Without a context node the answer is false, and the element wrapper is never built
            // around null.
            if (node == nullptr)
                return false;
            const Quenta::CXmlElement element(nullptr, node);
            return CAnnotationXmlHelper::ExistsAnnotationElementByFullName(
                element, name, element.GetNamespaces());
        },
        kUnknownFailure);
}

} // namespace

void CAnnotationXmlHelperXslt::RegisterXsltExtension()
{
    Xslt::RegisterExtensionModule(kNamespaceUri, &CAnnotationXmlHelperXslt::InitializeXsltModule);
}

// The registrations go into the given context and so hold for one transformation; libxslt calls
// this again for the next. The URI it passes is used for all names, which keeps them in the
// namespace the module was registered under.
void* CAnnotationXmlHelperXslt::InitializeXsltModule(xsltTransformContextPtr context,
                                                     const xmlChar* uri)
{
    xsltRegisterExtElement(context, BAD_CAST "ConvertAnnotationElementsToAttributes", uri,
                           ElementsToAttributes);
    xsltRegisterExtElement(context, BAD_CAST "ConvertAnnotationElementsToChildElements", uri,
                           ElementsToChildElements);
    xsltRegisterExtElement(context,
                           BAD_CAST "ConvertAnnotationElementsToChildElementsAndAttributes", uri,
                           ElementsToChildElementsAndAttributes);
    xsltRegisterExtElement(context, BAD_CAST "ConvertAnnotationElementToAttribute", uri,
                           ElementToAttribute);
    // A function and not an element, so that stylesheets can use it inside XPath tests.
    xsltRegisterExtFunction(context, BAD_CAST "ExistsAnnotationElementByFullName", uri,
                            ExistsAnnotationElementByFullName);
    xsltRegisterExtElement(context, BAD_CAST "ConvertAttributesToAnnotationElement", uri,
                           AttributesToAnnotationElement);
    xsltRegisterExtElement(context, BAD_CAST "ConvertElementToAnnotationElement", uri,
                           ElementToAnnotationElement);
    xsltRegisterExtElement(context, BAD_CAST "ConvertXpathToAnnotationElement", uri,
                           XpathToAnnotationElement);
    // libxslt keeps the returned pointer as the module's data for this transformation; the
    // handlers need none.
    return nullptr;
}

// Overwrites only the fields whose setting is not empty, so what the caller put into cfg
// beforehand acts as the default.
void CAnnotationXmlHelperXslt::InitializeCfgForConvertXmlToAnnotationElements(
    xsltTransformContextPtr context, xmlNodePtr node, xmlNodePtr instruction,
    stConvertToAnnotationsCfg& cfg)
{
    const int ac = FromAttribute | FromChild;
    // Every setting is read before any is stored.
    const Narrow encapsule = ReadNarrow(context, node, instruction, "encapsule", ac);
    const Text mask = Read(context, node, instruction, "mask", ac);
    const Text xpath = Read(context, node, instruction, "xpath", ac);
    const Text name = Read(context, node, instruction, "name", ac);
    const Narrow alwaysCreate = ReadNarrow(context, node, instruction, "always-create", ac);
    const Text element = Read(context, node, instruction, "element", ac);
    const Text prefix = Read(context, node, instruction, "prefix", ac);
    const Text removePrefix = Read(context, node, instruction, "remove-prefix", ac);
    const Text annotationElement = Read(context, node, instruction, "annotation-element", ac);
    // The two flags are tested as text before ToBool, so that "not given" stays distinct from
    // "false": an absent "encapsule" keeps the caller's value, while encapsule="false" stores
    // false.
    if (!encapsule.IsNullOrEmpty())
        cfg.bEncapsule = encapsule.ToBool();
    if (!mask.IsNullOrEmpty())
        cfg.strMask = mask;
    if (!xpath.IsNullOrEmpty())
        cfg.strXpath = xpath;
    if (!name.IsNullOrEmpty())
        cfg.strName = name;
    if (!alwaysCreate.IsNullOrEmpty())
        cfg.bAlwaysCreate = alwaysCreate.ToBool();
    if (!element.IsNullOrEmpty())
        cfg.strElement = element;
    if (!prefix.IsNullOrEmpty())
        cfg.strPrefix = prefix;
    if (!removePrefix.IsNullOrEmpty())
        cfg.strRemovePrefix = removePrefix;
    if (!annotationElement.IsNullOrEmpty())
        cfg.strAnnotationElement = annotationElement;
    // Unlike the settings above, rules are stored one by one as they are read, so an exception
    // midway leaves the earlier ones in cfg.
    ReadRenameRules(context, node, instruction, cfg);
    ForEachRule(instruction, L"convert-rules", L"as-annotation", [&](xmlNodePtr rule) {
        const Text asAnnotation =
            Read(context, node, rule, "name", FromAttribute | FromChild | FromContent);
        // An empty name would match no element, so it is dropped; the set absorbs names listed
        // twice.
        if (!asAnnotation.IsNullOrEmpty())
            cfg.setAsAnnotation.insert(asAnnotation);
    });
}

void CAnnotationXmlHelperXslt::ConvertAnnotationElementsToXmlNodesCfg(
    xsltTransformContextPtr context, xmlNodePtr node, xmlNodePtr instruction,
    stConvertFromAnnotationsCfg& cfg)
{
    const int ac = FromAttribute | FromChild;
    ReadInto(cfg.strMask, context, node, instruction, "mask", ac);
    ReadInto(cfg.strChildMask, context, node, instruction, "child-mask", ac);
    ReadInto(cfg.strXpath, context, node, instruction, "xpath", ac);
    ReadInto(cfg.strFullName, context, node, instruction, "full-name", ac);
    ReadInto(cfg.strEncapsuler, context, node, instruction, "encapsuler", ac);
    ReadInto(cfg.strEncapsulerNs, context, node, instruction, "encapsuler-ns", ac);
    ReadRenameRules(context, node, instruction, cfg);
    ForEachRule(instruction, L"default-values", L"default", [&](xmlNodePtr rule) {
        const Text name = Read(context, node, rule, "name", ac);
        const Text value = Read(context, node, rule, "value", ac | FromContent);
        // An empty value is stored as well, which leaves the name present in the map, unlike a
        // name that no rule lists. The last rule for a name wins.
        cfg.mapDefaultValues[name] = value;
    });
}

} // namespace ProgramParser2
