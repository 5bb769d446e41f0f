/*
 * Makes the ORM-attribute conversions available to XSLT stylesheets as extension elements and one
 * XPath function. An element handler runs guarded, checks its nodes, reads its options from the
 * instruction and lets COrmAttributeXmlHelper write below the transformation's current output
 * node, context->insert. Conversions into ORM attributes select their nodes through the
 * transformation, while those out of them let the helper select from the current node.
 * RegisterXsltExtension announces the module under its namespace, and InitXsltExtension binds the
 * names to the handlers for a given transformation context.
 */
#include <Logic/ormAttributes/ormattributexsltextension.h>

#include <Logic/ormAttributes/ormattributexmlhelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlnode.h>
#include <qnCore/qnXmlManipulator/xsltextensionhelper.h>

#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <cwctype>
#include <functional>
#include <string>

namespace Logic
{

namespace
{

typedef String::CSmartString<wchar_t> Text;
typedef String::CSmartString<char> Narrow;
typedef Quenta::CXsltExtensionHelper Xslt;

// An option: the element's attribute (braces evaluated at the current node), else a child
// element of that name; the null text when neither is there or the value is empty.
Text ReadOption(xsltTransformContextPtr context, xmlNodePtr node, xmlNodePtr instruction,
                const char* name)
{
    const Narrow value =
        Xslt::GetSelectValue(context, node, instruction, Narrow(name), true, true, false);
    // Empty and missing look the same to the handlers, which then keep the configuration's default
    // or report a missing parameter.
    if (value.IsNullOrEmpty())
        return Text(static_cast<const wchar_t*>(nullptr));
    return String::ConvertToWide(value, "UTF-8");
}

std::wstring Lower(const Text& text)
{
    // ReadBoolean has already turned away null text before it calls this.
    std::wstring lower = text.c_str();
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return lower;
}

// "true"/"yes" and "false"/"no" in any case, else a decimal number above zero.
bool ReadBoolean(const Text& text)
{
    if (text.IsNullOrEmpty())
        return false;
    const std::wstring lower = Lower(text);
    if (lower == L"true" || lower == L"yes")
        return true;
    if (lower == L"false" || lower == L"no")
        return false;
    // Text that does not start with a number parses as 0 and is therefore false; "2" is true, "0"
    // and "-1" are false.
    return std::wcstol(lower.c_str(), nullptr, 10) > 0;
}

const wchar_t* const kUnknownFailure = L"Unknown failure in an ORM-attribute extension element";

// libxslt calls the handlers from C code, which is no place for a C++ exception to pass through.
// The element handlers therefore put their whole body in here, including the node checks and the
// reading of options.
void RunGuarded(xsltTransformContextPtr context, const std::function<void()>& body)
{
    Xslt::RunGuarded(context, body, kUnknownFailure);
}

// Installed as the error handler of the probe context, so that libxml2 has somewhere to send
// syntax errors other than its default output.
void IgnoreXPathError(void*, xmlErrorPtr) {}

// Compiles on a private context whose errors go nowhere, so that a broken expression of a
// stylesheet selects nothing instead of failing the transformation.
bool CompilesQuietly(const std::string& expression)
{
    xmlXPathContextPtr probe = xmlXPathNewContext(nullptr);
    // A context that can't be allocated counts as a failed compilation, so the caller selects
    // nothing.
    if (probe == nullptr)
        return false;
    probe->error = &IgnoreXPathError;
    // This tests the syntax alone. An unbound prefix or an unknown function is found only when the
    // expression is evaluated. The compiled form is thrown away, as the real evaluation starts
    // again from the text.
    xmlXPathCompExprPtr compiled = xmlXPathCtxtCompile(probe, BAD_CAST expression.c_str());
    const bool bCompiles = compiled != nullptr;
    if (compiled != nullptr)
        xmlXPathFreeCompExpr(compiled);
    xmlXPathFreeContext(probe);
    return bCompiles;
}

// The nodes of an XPath result in document order; nothing for a failed expression.
COrmAttributeXmlHelper::TNodeList EvaluateSelection(xsltTransformContextPtr context,
                                                    xmlNodePtr instruction,
                                                    const std::wstring& expression)
{
    // Callers get a list object on every return path, empty when there is nothing to select.
    COrmAttributeXmlHelper::TNodeList list(
        new Quenta::CXmlAbstractList<boost::shared_ptr<Quenta::CXmlNode>>());
    if (expression.empty())
        return list;
    const Narrow narrow = String::ConvertToNarrow(expression.c_str());
    // Has to come before the evaluation below, which runs on the real transformation context,
    // where a syntax error would count against the transformation.
    if (!CompilesQuietly(narrow.c_str()))
        return list;
    xmlXPathObjectPtr result =
        Xslt::EvaluateXPathObject(context, context->node, instruction, narrow);
    if (result == nullptr)
        return list;
    // An expression that gives a number, string or boolean selects nothing. An empty node set may
    // come with a null nodesetval, hence the second test.
    if (result->type == XPATH_NODESET && result->nodesetval != nullptr) {
        // XPath node sets have no guaranteed order; sorting makes the resulting items follow the
        // source document.
        xmlXPathNodeSetSort(result->nodesetval);
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
            list->Add(
                boost::make_shared<Quenta::CXmlNode>(nullptr, result->nodesetval->nodeTab[i]));
    }
    // Frees the result and its node set. The element and attribute nodes wrapped above belong to
    // their document and outlive it.
    xmlXPathFreeObject(result);
    return list;
}

// Shared body of the two handlers that convert into ORM attributes; they differ only in the XPath
// used when the instruction gives none.
void ByCfgToOrmAttributes(xsltTransformContextPtr context, xmlNodePtr node, xmlNodePtr instruction,
                          const wchar_t* defaultXpath)
{
    RunGuarded(context, [&] {
        Xslt::CheckHandlerNodes(context, node, instruction);
        stConvertToOrmAttributesCfg cfg;
        cfg.strXpath = Text(defaultXpath);
        const Text encapsule = ReadOption(context, node, instruction, "encapsule");
        const Text mask = ReadOption(context, node, instruction, "mask");
        const Text xpath = ReadOption(context, node, instruction, "xpath");
        // The option is tested for presence first, so that a missing one keeps the configured
        // default while an explicit "false" switches wrapping off.
        if (!encapsule.IsNullOrEmpty())
            cfg.bEncapsule = ReadBoolean(encapsule);
        if (!mask.IsNullOrEmpty())
            cfg.strMask = mask;
        if (!xpath.IsNullOrEmpty())
            cfg.strXpath = xpath;
        // Joins XPath and mask as the helper does: "@*" with mask "name()!='id'" gives
        // "@*[name()!='id']". The mask also stays in cfg, because the helper applies it again when
        // it selects nested nodes.
        std::wstring selection = cfg.strXpath.c_str();
        if (!cfg.strMask.IsNullOrEmpty())
            selection += L"[" + std::wstring(cfg.strMask.c_str()) + L"]";
        COrmAttributeXmlHelper::TNodeList nodes =
            EvaluateSelection(context, instruction, selection);
        // context->insert is the output node that libxslt is currently filling, so the items
        // appear where the instruction stands in the template.
        Quenta::CXmlElement target(nullptr, context->insert);
        COrmAttributeXmlHelper::ConvertXmlNodeListToOrmAttributes(
            nodes, target, cfg, COrmAttributeXmlHelper::TNamespaces());
    });
}

// Shared body of the two handlers that convert out of ORM attributes; convertType decides between
// XML attributes and child elements.
void OrmAttributesToXmlByCfg(xsltTransformContextPtr context, xmlNodePtr node,
                             xmlNodePtr instruction, int convertType)
{
    RunGuarded(context, [&] {
        Xslt::CheckHandlerNodes(context, node, instruction);
        stConvertFromOrmAttributesCfg cfg;
        cfg.enmConvertType = convertType;
        const Text mask = ReadOption(context, node, instruction, "mask");
        const Text xpath = ReadOption(context, node, instruction, "xpath");
        const Text filter = ReadOption(context, node, instruction, "class-kind-filter");
        // Only options that were given replace the defaults of the configuration.
        if (!mask.IsNullOrEmpty())
            cfg.strMask = mask;
        if (!xpath.IsNullOrEmpty())
            cfg.strXpath = xpath;
        if (!filter.IsNullOrEmpty())
            cfg.strClassKindFilter = filter;
        // The current node is the root of the selection. The XPath is evaluated by the helper with
        // this node's namespaces, not by EvaluateSelection, so the quiet syntax check does not
        // apply here.
        const Quenta::CXmlElement source(nullptr, node);
        Quenta::CXmlElement target(nullptr, context->insert);
        COrmAttributeXmlHelper::ConvertOrmAttributesToXmlNodes(source, target, cfg,
                                                               source.GetNamespaces());
    });
}

void ConvertAttributesToOrmAttributes(xsltTransformContextPtr c, xmlNodePtr n, xmlNodePtr i,
                                      xsltElemPreCompPtr)
{
    // Without an "xpath" option all XML attributes of the current node are converted.
    ByCfgToOrmAttributes(c, n, i, L"@*");
}

void ConvertXpathItemsToOrmAttributes(xsltTransformContextPtr c, xmlNodePtr n, xmlNodePtr i,
                                      xsltElemPreCompPtr)
{
    // There is no default here: without an "xpath" option and a mask the selection is empty and no
    // items are made.
    ByCfgToOrmAttributes(c, n, i, L"");
}

void ConvertOrmAttributesToAttributes(xsltTransformContextPtr c, xmlNodePtr n, xmlNodePtr i,
                                      xsltElemPreCompPtr)
{
    OrmAttributesToXmlByCfg(c, n, i, stConvertFromOrmAttributesCfg::enmConvertToAttributes);
}

void ConvertOrmAttributesToChildElements(xsltTransformContextPtr c, xmlNodePtr n, xmlNodePtr i,
                                         xsltElemPreCompPtr)
{
    OrmAttributesToXmlByCfg(c, n, i, stConvertFromOrmAttributesCfg::enmConvertToChildElements);
}

// A value child's attribute with its braces evaluated; the null text when absent.
Text ReadChildAttribute(xsltTransformContextPtr context, xmlNodePtr node, xmlNodePtr child,
                        const char* name)
{
    // An absent attribute gives null before anything is evaluated; for "select" and "value" that
    // is the cue for CreateOrmAttributesFromValues to read the child's content instead.
    if (!xmlHasProp(child, BAD_CAST name))
        return Text(static_cast<const wchar_t*>(nullptr));
    return String::ConvertToWide(Xslt::GetAttributeWithXpathsCommands(context, node, child, name),
                                 "UTF-8");
}

Text ReadChildContent(xsltTransformContextPtr context, xmlNodePtr node, xmlNodePtr child)
{
    const Narrow content = Xslt::GetNodeTemplateValue(context, node, child);
    // Null is passed on as null and kept out of the conversion.
    if (content.IsNull())
        return Text(static_cast<const wchar_t*>(nullptr));
    return String::ConvertToWide(content, "UTF-8");
}

// Builds items from the children of the instruction itself: an "xpath" child supplies an
// expression to evaluate, a "value" child supplies the text directly. A "value" child with name
// "Code" and value "42" adds an item "Code" with text 42.
void CreateOrmAttributesFromValues(xsltTransformContextPtr context, xmlNodePtr node,
                                   xmlNodePtr instruction, xsltElemPreCompPtr)
{
    RunGuarded(context, [&] {
        Xslt::CheckHandlerNodes(context, node, instruction);
        Quenta::CXmlElement insert(nullptr, context->insert);
        boost::shared_ptr<Quenta::CXmlElement> wrapper;
        Quenta::CXmlElement* pTarget = &insert;
        // A missing option reads as false, so the items then go straight under the output node.
        // When wrapping is on, the section is created even if no child adds an item.
        if (ReadBoolean(ReadOption(context, node, instruction, "encapsule"))) {
            wrapper = insert.AddChildElement(L"orm-attributes",
                                             boost::shared_ptr<Quenta::CXmlNamespace>(), Text());
            pTarget = wrapper.get();
        }
        for (xmlNodePtr child = instruction->children; child != nullptr; child = child->next) {
            // Skips the whitespace and comments between the children in the stylesheet.
            if (child->type != XML_ELEMENT_NODE)
                continue;
            // libxml2 keeps the local name here, so the children are recognised whatever prefix
            // the stylesheet uses.
            const std::string kind = reinterpret_cast<const char*>(child->name);
            const Text name = ReadChildAttribute(context, node, child, "name");
            if (kind == "xpath") {
                Text expression = ReadChildAttribute(context, node, child, "select");
                if (expression.IsNull())
                    expression = ReadChildContent(context, node, child);
                // A child without an expression is passed over silently and does not stop the ones
                // after it.
                if (expression.IsNullOrEmpty())
                    continue;
                // The result is taken as a string, so one child adds at most one item; an empty
                // result adds none, through the test in AddOrmAttribute.
                const Narrow value = Xslt::EvaluateXPathString(
                    context, node, child, String::ConvertToNarrow(expression, "UTF-8"));
                COrmAttributeXmlHelper::AddOrmAttribute(
                    *pTarget, name,
                    value.IsNull() ? Text(L"") : String::ConvertToWide(value, "UTF-8"));
            } else if (kind == "value") {
                // The "value" attribute wins over the child's content, just as "select" does
                // above.
                Text value = ReadChildAttribute(context, node, child, "value");
                if (value.IsNull())
                    value = ReadChildContent(context, node, child);
                COrmAttributeXmlHelper::AddOrmAttribute(*pTarget, name, value);
            } else {
                // Any other child element is an error, not ignored. Items made from earlier
                // children are already in the output by then.
                QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                             L"Unknown CreateOrmAttributesFromValues attribute creation [%ts]",
                             String::ConvertToWide(kind).c_str()));
            }
        }
    });
}

void CreateAttributeFromOrmAttribute(xsltTransformContextPtr context, xmlNodePtr node,
                                     xmlNodePtr instruction, xsltElemPreCompPtr)
{
    RunGuarded(context, [&] {
        Xslt::CheckHandlerNodes(context, node, instruction);
        const Text attribute = ReadOption(context, node, instruction, "attribute");
        const Text ormAttribute = ReadOption(context, node, instruction, "orm-attribute");
        // Both names are required and are checked before the output is touched, so a missing one
        // leaves no partial result.
        if (attribute.IsNullOrEmpty()) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Missing param `attribute` for `CreateAttributeFromOrmAttribute`"));
        }
        if (ormAttribute.IsNullOrEmpty()) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Missing param `orm-attribute` for `CreateAttributeFromOrmAttribute`"));
        }
        const Quenta::CXmlElement source(nullptr, node);
        Quenta::CXmlElement target(nullptr, context->insert);
        // With attribute "id" and orm-attribute "Code", a current node whose item "Code" has the
        // text 42 gives the output element id="42". If the item is missing or empty, the attribute
        // is not set.
        COrmAttributeXmlHelper::CreateAttributeFromOrmAttribute(source, target, ormAttribute,
                                                                attribute, source.GetNamespaces());
    });
}

void ExistsOrmAttributeByFullName(xmlXPathParserContextPtr parser, int nargs)
{
    Xslt::ReturnBooleanOfContextNode(
        parser, nargs,
        [](xmlNodePtr current, const Text& name) {
            // Text, attribute and document nodes can't hold a section, so the answer for them is
            // false and not an error.
            if (current == nullptr || current->type != XML_ELEMENT_NODE)
                return false;
            const Quenta::CXmlElement element(nullptr, current);
            return COrmAttributeXmlHelper::ExistsOrmAttributeByFullName(element, name,
                                                                        element.GetNamespaces());
        },
        kUnknownFailure);
}

} // namespace

void COrmAttributeXmlHelperXslt::RegisterXsltExtension()
{
    // Binds the namespace to the init function; the elements and the function themselves are
    // registered later, when that function is called with a context.
    Xslt::RegisterExtensionModule(kNamespaceUri, &COrmAttributeXmlHelperXslt::InitXsltExtension);
}

void* COrmAttributeXmlHelperXslt::InitXsltExtension(xsltTransformContextPtr context,
                                                    const xmlChar* uri)
{
    // Registration applies to this one context. The names are what stylesheets write, so changing
    // a string here breaks the stylesheets that use it, while the C++ handlers can be renamed
    // freely.
    xsltRegisterExtElement(context, BAD_CAST "ConvertAttributesToOrmAttributes", uri,
                           ConvertAttributesToOrmAttributes);
    xsltRegisterExtElement(context, BAD_CAST "ConvertXpathItemsToOrmAttributes", uri,
                           ConvertXpathItemsToOrmAttributes);
    xsltRegisterExtElement(context, BAD_CAST "ConvertOrmAttributesToAttributes", uri,
                           ConvertOrmAttributesToAttributes);
    xsltRegisterExtElement(context, BAD_CAST "ConvertOrmAttributesToChildElements", uri,
                           ConvertOrmAttributesToChildElements);
    xsltRegisterExtElement(context, BAD_CAST "CreateOrmAttributesFromValues", uri,
                           CreateOrmAttributesFromValues);
    xsltRegisterExtElement(context, BAD_CAST "CreateAttributeFromOrmAttribute", uri,
                           CreateAttributeFromOrmAttribute);
    xsltRegisterExtFunction(context, BAD_CAST "ExistsOrmAttributeByFullName", uri,
                            ExistsOrmAttributeByFullName);
    // libxslt keeps the returned pointer as the module's data for the context; the handlers need
    // none.
    return nullptr;
}

} // namespace Logic
