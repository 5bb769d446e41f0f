/*
 * Gives XSLT stylesheets a set of string functions, and gives extension code the means to evaluate
 * XPath and text with XPath in braces. The string callbacks check the argument count, pop their
 * arguments last to first and push one result, or set an error on the XPath context. C++
 * exceptions must not pass through the C code of libxslt, so RunGuarded catches them, keeps the
 * first in a thread-local slot and stops the transformation. RaiseCallbackException throws it
 * again once the transformation has returned, and must be called on the same thread.
 */
#include <qnCore/qnXmlManipulator/xsltextensionhelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/Utils/stringutils.h>
#include <qnCore/qnString/stringconversions.h>

#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/templates.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace Quenta {

namespace {

const char kStringsNamespaceUri[] = "urn:tolvi:xslt:strings";

// One slot for each thread, so transformations on different threads do not see each other's
// failures. Null means that no failure is pending.
thread_local std::unique_ptr<Quenta::exception> t_callbackException;

typedef String::CSmartString<char> Narrow;

// With bFree the caller gives text up; it is freed after the copy was made. Null in gives a null
// string, which keeps no value apart from an empty one.
Narrow FromXmlChar(xmlChar* text, bool bFree)
{
    if (!text)
        return Narrow(static_cast<const char*>(nullptr));
    Narrow result(reinterpret_cast<const char*>(text));
    if (bFree)
        xmlFree(text);
    return result;
}

std::string ToStd(const Narrow& text)
{
    return text.IsNull() ? std::string() : std::string(text.c_str(), text.GetLength());
}

Narrow FromStd(const std::string& text)
{
    return Narrow(text.c_str(), static_cast<int>(text.size()));
}

// On a mismatch the arguments stay on the XPath stack and the error is set, so the callback must
// return at once without popping or pushing.
bool CheckArity(xmlXPathParserContextPtr ctxt, int nargs, int minimum, int maximum,
                const char* text)
{
    if (nargs >= minimum && nargs <= maximum)
        return true;
    CXsltExtensionHelper::ReportTransformError(ctxt, "%s", text);
    return false;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Case changes fold ASCII letters only: the bytes of multi-byte UTF-8 characters stay intact.
void MakeLower(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (!CheckArity(ctxt, nargs, 1, 1, "need 1arguments\n"))
        return;
    std::string text = ToStd(CXsltExtensionHelper::PopStringArgument(ctxt));
    for (char& c : text)
        c = AsciiLower(c);
    CXsltExtensionHelper::ReturnString(ctxt, text.c_str());
}

void MakeUpper(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (!CheckArity(ctxt, nargs, 1, 1, "need 1arguments\n"))
        return;
    std::string text = ToStd(CXsltExtensionHelper::PopStringArgument(ctxt));
    for (char& c : text)
        c = AsciiUpper(c);
    CXsltExtensionHelper::ReturnString(ctxt, text.c_str());
}

void MakeFirstCharUpper(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (!CheckArity(ctxt, nargs, 1, 1, "need 1arguments\n"))
        return;
    std::string text = ToStd(CXsltExtensionHelper::PopStringArgument(ctxt));
    // Empty text has no first character to change. A text that starts with a multi-byte character
    // stays as it is, as its first byte is not an ASCII letter.
    if (!text.empty())
        text[0] = AsciiUpper(text[0]);
    CXsltExtensionHelper::ReturnString(ctxt, text.c_str());
}

void MakeFirstCharLower(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (!CheckArity(ctxt, nargs, 1, 1, "need 1arguments\n"))
        return;
    std::string text = ToStd(CXsltExtensionHelper::PopStringArgument(ctxt));
    if (!text.empty())
        text[0] = AsciiLower(text[0]);
    CXsltExtensionHelper::ReturnString(ctxt, text.c_str());
}

std::string CamelToXml(const Narrow& text)
{
    const String::CSmartString<wchar_t> wide = String::ConvertToWide(text, "UTF-8");
    return ToStd(String::ConvertToNarrow(
        String::ConvertCamelCaseToSeparated(wide.c_str(), L'-', true), "UTF-8"));
}

std::string XmlToCamel(const Narrow& text, bool bFirstLower)
{
    const String::CSmartString<wchar_t> wide = String::ConvertToWide(text, "UTF-8");
    return ToStd(String::ConvertToNarrow(
        String::ConvertSeparatedToCamelCase(wide.c_str(), L'-', bFirstLower), "UTF-8"));
}

void ConvertCamelCaseToXmlStyle(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (!CheckArity(ctxt, nargs, 1, 1, "need 1arguments\n"))
        return;
    const Narrow text = CXsltExtensionHelper::PopStringArgument(ctxt);
    CXsltExtensionHelper::ReturnString(ctxt, CamelToXml(text).c_str());
}

void ConvertXmlStyleToCamelCase(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (!CheckArity(ctxt, nargs, 1, 2, "need [1 - 2arguments\n"))
        return;
    bool bFirstLower = true;
    // Arguments come off the stack last to first, so the optional flag has to be popped before the
    // text. Without it bFirstLower stays true.
    if (nargs == 2)
        bFirstLower = CXsltExtensionHelper::PopBooleanArgument(ctxt);
    const Narrow text = CXsltExtensionHelper::PopStringArgument(ctxt);
    CXsltExtensionHelper::ReturnString(ctxt, XmlToCamel(text, bFirstLower).c_str());
}

void ConvertStringStyle(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (!CheckArity(ctxt, nargs, 1, 3, "need [1 - 3arguments\n"))
        return;
    std::string defaultStyle;
    std::string style;
    if (nargs == 3)
        defaultStyle = ToStd(CXsltExtensionHelper::PopStringArgument(ctxt));
    if (nargs >= 2)
        style = ToStd(CXsltExtensionHelper::PopStringArgument(ctxt));
    const Narrow text = CXsltExtensionHelper::PopStringArgument(ctxt);
    // An empty style counts as missing: convertStringStyle('MyName', '', 'CamelToXml') falls back
    // to the default and gives "my-name".
    const std::string chosen = style.empty() ? defaultStyle : style;
    if (chosen == "XmlToCamel") {
        CXsltExtensionHelper::ReturnString(ctxt, XmlToCamel(text, true).c_str());
    } else if (chosen == "CamelToXml") {
        CXsltExtensionHelper::ReturnString(ctxt, CamelToXml(text).c_str());
    } else {
        // No result is pushed on this path; the error set by the report ends the expression.
        CXsltExtensionHelper::ReportTransformError(
            ctxt, "Unknown or missing convert style [%s] and default [%s]", style.c_str(),
            defaultStyle.c_str());
    }
}

void Replace(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (!CheckArity(ctxt, nargs, 3, 3, "need 3arguments\n"))
        return;
    const std::string replacement = ToStd(CXsltExtensionHelper::PopStringArgument(ctxt));
    const std::string search = ToStd(CXsltExtensionHelper::PopStringArgument(ctxt));
    const std::string text = ToStd(CXsltExtensionHelper::PopStringArgument(ctxt));
    // An empty search is found at any position without moving on, so the loop below would not end.
    if (search.empty()) {
        CXsltExtensionHelper::ReturnString(ctxt, text.c_str());
        return;
    }
    std::string result;
    size_t position = 0;
    // Matches are taken left to right without overlap, and inserted text is not searched again:
    // replacing "aa" by "b" in "aaa" finds one match at 0, goes on at 2 and gives "ba".
    for (;;) {
        const size_t found = text.find(search, position);
        if (found == std::string::npos)
            break;
        result.append(text, position, found - position);
        result += replacement;
        position = found + search.size();
    }
    result.append(text, position, std::string::npos);
    CXsltExtensionHelper::ReturnString(ctxt, result.c_str());
}

void EndsWith(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (!CheckArity(ctxt, nargs, 2, 2, "need 2arguments\n"))
        return;
    const std::string suffix = ToStd(CXsltExtensionHelper::PopStringArgument(ctxt));
    const std::string text = ToStd(CXsltExtensionHelper::PopStringArgument(ctxt));
    // The length test comes first because the subtraction is unsigned and would wrap for a suffix
    // longer than the text. An empty suffix gives true.
    const bool result = suffix.size() <= text.size()
        && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
    CXsltExtensionHelper::ReturnBoolean(ctxt, result);
}

void FullNameGetNamespace(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (!CheckArity(ctxt, nargs, 1, 1, "need 1arguments\n"))
        return;
    const std::string text = ToStd(CXsltExtensionHelper::PopStringArgument(ctxt));
    // Either slash separates, and the last one counts: "a/b\c" gives "a/b". A text without one has
    // no namespace and gives an empty string.
    const size_t last = text.find_last_of("/\\");
    CXsltExtensionHelper::ReturnString(
        ctxt, last == std::string::npos ? "" : text.substr(0, last).c_str());
}

void FullNameGetShortName(xmlXPathParserContextPtr ctxt, int nargs)
{
    if (!CheckArity(ctxt, nargs, 1, 1, "need 1arguments\n"))
        return;
    const std::string text = ToStd(CXsltExtensionHelper::PopStringArgument(ctxt));
    const size_t last = text.find_last_of("/\\");
    // For "a/b\c" this gives "c"; a text without a separator is returned whole, and one that ends
    // in a separator gives an empty string. The temporary from substr lives until the call ends,
    // and ReturnString has copied it by then.
    CXsltExtensionHelper::ReturnString(
        ctxt, last == std::string::npos ? text.c_str() : text.substr(last + 1).c_str());
}

struct stStringFunction
{
    const char* name;
    xmlXPathFunction function;
};

// Both registrations loop over this table, so a new function needs a row here and no further
// registration.
const stStringFunction kStringFunctions[] = {
    { "makeLower", MakeLower },
    { "makeUpper", MakeUpper },
    { "makeFirstCharUpper", MakeFirstCharUpper },
    { "makeFirstCharLower", MakeFirstCharLower },
    { "convertCamelCaseToXmlStyle", ConvertCamelCaseToXmlStyle },
    { "convertXmlStyleToCamelCase", ConvertXmlStyleToCamelCase },
    { "convertStringStyle", ConvertStringStyle },
    { "replace", Replace },
    { "endsWith", EndsWith },
    { "fullNameGetNamespace", FullNameGetNamespace },
    { "fullNameGetShortName", FullNameGetShortName },
};

// libxslt calls this when it sets the module up for a transformation. The returned pointer would
// be the module's data; these functions keep none.
void* InitStringsModule(xsltTransformContextPtr ctxt, const xmlChar* uri)
{
    for (const stStringFunction& item : kStringFunctions)
        xsltRegisterExtFunction(ctxt, BAD_CAST item.name, uri, item.function);
    return nullptr;
}

// The namespaces in scope at a node, as the array and count that XPath evaluation takes. The array
// belongs to this object, the xmlNs entries to the document, so the document must outlive it.
struct stNamespaceList
{
    xmlNsPtr* list = nullptr;
    int count = 0;

    explicit stNamespaceList(xmlNodePtr node)
    {
        if (node && node->doc) {
            list = xmlGetNsList(node->doc, node);
            while (list && list[count])
                ++count;
        }
    }
    ~stNamespaceList() { xmlFree(list); }
};

} // namespace

void CXsltExtensionHelper::RegisterExtensionModule(const char* namespaceUri, TModuleInit init)
{
    // The cast hides any difference between TModuleInit and xsltExtInitFunction from the compiler,
    // so the two signatures must be kept alike. No shutdown function is given.
    xsltRegisterExtModule(BAD_CAST namespaceUri, reinterpret_cast<xsltExtInitFunction>(init),
                          nullptr);
}

const char* CXsltExtensionHelper::GetStringsNamespaceUri()
{
    return kStringsNamespaceUri;
}

void CXsltExtensionHelper::RegisterStringsModule()
{
    RegisterExtensionModule(kStringsNamespaceUri, InitStringsModule);
    // Module functions are found in every transformation, whether or not the stylesheet lists the
    // namespace among its extension prefixes.
    for (const stStringFunction& item : kStringFunctions)
        xsltRegisterExtModuleFunction(BAD_CAST item.name, BAD_CAST kStringsNamespaceUri,
                                      item.function);
}

String::CSmartString<char> CXsltExtensionHelper::PopStringArgument(xmlXPathParserContextPtr context)
{
    // xmlXPathPopString turns numbers, booleans and node sets into text by the XPath rules. A null
    // from it becomes "", so callbacks need no null check.
    Narrow result = FromXmlChar(xmlXPathPopString(context), true);
    return result.IsNull() ? Narrow("") : result;
}

bool CXsltExtensionHelper::PopBooleanArgument(xmlXPathParserContextPtr context)
{
    return xmlXPathPopBoolean(context) != 0;
}

void CXsltExtensionHelper::ReturnString(xmlXPathParserContextPtr context, const char* text)
{
    valuePush(context, xmlXPathNewCString(text ? text : ""));
}

void CXsltExtensionHelper::ReturnBoolean(xmlXPathParserContextPtr context, bool value)
{
    valuePush(context, xmlXPathNewBoolean(value ? 1 : 0));
}

void CXsltExtensionHelper::ReportTransformError(xmlXPathParserContextPtr context, const char* format,
                                                ...)
{
    va_list args;
    va_start(args, format);
    char stackBuffer[1024];
    va_list copy;
    // The first vsnprintf uses up the list it gets, so it works on a copy and args stays fresh for
    // a second run.
    va_copy(copy, args);
    const int needed = vsnprintf(stackBuffer, sizeof(stackBuffer), format, copy);
    va_end(copy);
    std::string text;
    // needed excludes the terminator: 1023 characters fit into the 1024 bytes, 1024 do not. The
    // string gets one more byte for the terminator and drops it afterwards.
    if (needed >= static_cast<int>(sizeof(stackBuffer))) {
        text.resize(static_cast<size_t>(needed) + 1);
        vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<size_t>(needed));
    } else if (needed > 0) {
        text = stackBuffer;
    }
    va_end(args);
    xsltTransformContextPtr transform = context ? xsltXPathGetTransformContext(context) : nullptr;
    xsltTransformError(transform, nullptr, nullptr, "%s", text.c_str());
    // The same code is set whatever the message says; it is there to make libxml2 end the
    // evaluation.
    if (context)
        context->error = XPATH_INVALID_ARITY;
}

// Relative paths start at the current node of context, and prefixes are resolved by the namespaces
// in scope at namespaceNode. A null result means no context, no expression, or one that failed to
// compile or evaluate.
String::CSmartString<char> CXsltExtensionHelper::EvaluateXPathString(
    xsltTransformContextPtr context, xmlNodePtr /*contextNode*/, xmlNodePtr namespaceNode,
    String::CSmartString<char> expression)
{
    if (!context || expression.IsNull())
        return Narrow(static_cast<const char*>(nullptr));
    xmlXPathCompExprPtr compiled = xsltXPathCompile(context->style, BAD_CAST expression.c_str());
    if (!compiled)
        return Narrow(static_cast<const char*>(nullptr));
    stNamespaceList namespaces(namespaceNode);
    xmlChar* value = xsltEvalXPathStringNs(context, compiled, namespaces.count, namespaces.list);
    xmlXPathFreeCompExpr(compiled);
    return FromXmlChar(value, true);
}

// Like EvaluateXPathString, but the result keeps its XPath type. The caller owns it and frees it
// with xmlXPathFreeObject.
xmlXPathObjectPtr CXsltExtensionHelper::EvaluateXPathObject(xsltTransformContextPtr context,
                                                            xmlNodePtr /*contextNode*/,
                                                            xmlNodePtr namespaceNode,
                                                            String::CSmartString<char> expression)
{
    if (!context || !context->xpathCtxt || expression.IsNull())
        return nullptr;
    xmlXPathCompExprPtr compiled = xsltXPathCompile(context->style, BAD_CAST expression.c_str());
    if (!compiled)
        return nullptr;
    xmlXPathContextPtr xpath = context->xpathCtxt;
    // The XPath context is shared with the running transformation, which goes on with these values
    // afterwards; an extension function called by the expression can change them too.
    xmlNodePtr oldNode = xpath->node;
    xmlNodePtr oldInstruction = context->inst;
    const int oldSize = xpath->contextSize;
    const int oldPosition = xpath->proximityPosition;
    xmlNsPtr* oldNamespaces = xpath->namespaces;
    const int oldCount = xpath->nsNr;

    stNamespaceList namespaces(namespaceNode);
    xpath->node = context->node;
    xpath->namespaces = namespaces.list;
    xpath->nsNr = namespaces.count;
    xmlXPathObjectPtr result = xmlXPathCompiledEval(compiled, xpath);

    xpath->node = oldNode;
    context->inst = oldInstruction;
    xpath->contextSize = oldSize;
    xpath->proximityPosition = oldPosition;
    // The array in namespaces is freed when this function returns, so the old pointer has to be
    // back in place by then.
    xpath->namespaces = oldNamespaces;
    xpath->nsNr = oldCount;
    xmlXPathFreeCompExpr(compiled);
    return result;
}

// Replaces each {expression} by its string value and copies the rest. For "id-{@n}.txt", where the
// attribute n holds 5, open is 3 and close is 6, the expression is "@n", the scan goes on at 7 and
// the result is "id-5.txt". A null text gives an empty result.
String::CSmartString<char> CXsltExtensionHelper::EvaluateXsltStringWithXpathsCommands(
    xsltTransformContextPtr context, xmlNodePtr contextNode, xmlNodePtr instruction,
    String::CSmartString<char> text)
{
    const std::string source = ToStd(text);
    std::string result;
    size_t position = 0;
    for (;;) {
        const size_t open = source.find('{', position);
        if (open == std::string::npos) {
            result.append(source, position, std::string::npos);
            break;
        }
        // The first closing brace ends the expression, even inside an XPath string literal; braces
        // cannot be escaped. A closing brace outside an expression is copied as it is.
        const size_t close = source.find('}', open);
        if (close == std::string::npos) {
            Quenta::exception error(true);
            error << Quenta::MakeErrorMessage("Bracket {} inconsistency in xpath [%s]",
                                              source.c_str());
            // Inside a running transformation the failure is recorded and raised after it.
            if (context) {
                RecordCallbackException(error, context);
                return FromStd(result);
            }
            QN_THROW(error);
        }
        const Narrow value = EvaluateXPathString(
            context, contextNode, instruction, FromStd(source.substr(open + 1, close - open - 1)));
        result.append(source, position, open - position);
        // An expression without a value leaves a visible mark instead of vanishing.
        result += value.IsNull() ? std::string("(NULL)") : ToStd(value);
        position = close + 1;
    }
    return FromStd(result);
}

String::CSmartString<char> CXsltExtensionHelper::GetAttributeWithXpathsCommands(
    xsltTransformContextPtr context, xmlNodePtr contextNode, xmlNodePtr instruction,
    const char* attributeName)
{
    if (!instruction || !attributeName)
        return Narrow("");
    xmlChar* value = xmlGetProp(instruction, BAD_CAST attributeName);
    if (!value)
        return Narrow("");
    const Narrow text = FromXmlChar(value, true);
    return EvaluateXsltStringWithXpathsCommands(context, contextNode, instruction, text);
}

// The sources are tried in a fixed order: attribute, child element, own content. The first one
// that exists decides, even if its value is empty. An attribute is text with braces, while the
// select of a child is a plain XPath expression. No source gives "", but a chosen node without
// content gives null, as GetNodeTemplateValue does.
String::CSmartString<char> CXsltExtensionHelper::GetSelectValue(
    xsltTransformContextPtr context, xmlNodePtr contextNode, xmlNodePtr instruction,
    String::CSmartString<char> name, bool bAttribute, bool bChild, bool bContent)
{
    if (!instruction)
        return Narrow("");
    if (bAttribute && !name.IsNull() && xmlHasProp(instruction, BAD_CAST name.c_str()))
        return GetAttributeWithXpathsCommands(context, contextNode, instruction, name.c_str());
    if (bChild) {
        xmlNodePtr child = FindChildByName(instruction, name);
        if (child) {
            if (child->type == XML_ELEMENT_NODE && xmlHasProp(child, BAD_CAST "select")) {
                const Narrow select = FromXmlChar(xmlGetProp(child, BAD_CAST "select"), true);
                return EvaluateXPathString(context, contextNode, child, select);
            }
            return GetNodeTemplateValue(context, contextNode, child);
        }
    }
    if (bContent)
        return GetNodeTemplateValue(context, contextNode, instruction);
    return Narrow("");
}

String::CSmartString<char> CXsltExtensionHelper::GetNodeTemplateValue(
    xsltTransformContextPtr context, xmlNodePtr contextNode, xmlNodePtr element)
{
    if (!element || !element->children)
        return Narrow(static_cast<const char*>(nullptr));
    xmlNodePtr only = element->children;
    // A sole text or CDATA child is returned as it stands; other content is run as a template and
    // its output taken as text.
    if (only == element->last && (only->type == XML_TEXT_NODE || only->type == XML_CDATA_SECTION_NODE))
        return Narrow(only->content ? reinterpret_cast<const char*>(only->content) : "");
    return FromXmlChar(xsltEvalTemplateString(context, contextNode, element), true);
}

// Compares local names without regard to namespace or node type; libxml2 names text nodes "text",
// so callers test the type before they read attributes.
xmlNodePtr CXsltExtensionHelper::FindChildByName(xmlNodePtr element, String::CSmartString<char> name)
{
    if (!element || name.IsNull())
        return nullptr;
    for (xmlNodePtr child = element->children; child; child = child->next) {
        if (child->name && std::strcmp(reinterpret_cast<const char*>(child->name), name.c_str()) == 0)
            return child;
    }
    return nullptr;
}

// Reports by an exception, so a handler called from libxslt has to run it inside RunGuarded.
// insert is the output node under which a handler adds its result.
void CXsltExtensionHelper::CheckHandlerNodes(xsltTransformContextPtr context, xmlNodePtr node,
                                             xmlNodePtr instruction)
{
    if (context == nullptr || node == nullptr || instruction == nullptr ||
        context->insert == nullptr)
        QN_THROW(Quenta::exception()
                 << Quenta::MakeErrorMessage(L"Invalid element xslt TBLA extension"));
}

// Returns true if body ran through. A Quenta::exception is recorded as it is, a std::exception by
// its what() text, anything else with the text in unknownFailure.
bool CXsltExtensionHelper::RunGuarded(xsltTransformContextPtr context,
                                      const std::function<void()>& body,
                                      const wchar_t* unknownFailure)
{
    try {
        body();
        return true;
    } catch (const Quenta::exception& e) {
        RecordCallbackException(e, context);
    } catch (const std::exception& e) {
        Quenta::exception wrapped;
        wrapped << Quenta::MakeErrorMessage("%s", e.what());
        RecordCallbackException(wrapped, context);
    } catch (...) {
        Quenta::exception wrapped;
        wrapped << Quenta::errinfo_message(String::CSmartString<wchar_t>(unknownFailure));
        RecordCallbackException(wrapped, context);
    }
    return false;
}

void CXsltExtensionHelper::ReturnBooleanOfContextNode(
    xmlXPathParserContextPtr context, int nargs,
    const std::function<bool(xmlNodePtr node, const String::CSmartString<wchar_t>& argument)>& test,
    const wchar_t* unknownFailure)
{
    if (context == nullptr)
        return;
    if (context->context == nullptr) {
        ReportTransformError(context, "Invalid ctxt->context == NULL");
        return;
    }
    if (nargs != 1) {
        ReportTransformError(context, "need 1arguments\n");
        return;
    }
    bool bAnswer = false;
    // Popping and converting the argument run under the guard as well, since they may throw too.
    const bool bRan = RunGuarded(
        xsltXPathGetTransformContext(context),
        [&] {
            const String::CSmartString<wchar_t> argument =
                String::ConvertToWide(PopStringArgument(context), "UTF-8");
            bAnswer = test(context->context->node, argument);
        },
        unknownFailure);
    if (!bRan) {
        // The recorded exception stops the transformation; this error stops the expression, which
        // would otherwise go on without a result on the stack.
        context->error = XPATH_EXPR_ERROR;
        return;
    }
    ReturnBoolean(context, bAnswer);
}

void CXsltExtensionHelper::RecordCallbackException(const Quenta::exception& e,
                                                   xsltTransformContextPtr context)
{
    // The first failure is kept, as later ones may just follow from it.
    if (!t_callbackException)
        t_callbackException.reset(new Quenta::exception(e));
    if (context)
        context->state = XSLT_STATE_STOPPED;
}

bool CXsltExtensionHelper::HasCallbackException()
{
    return static_cast<bool>(t_callbackException);
}

void CXsltExtensionHelper::ClearCallbackException()
{
    // A leftover from an earlier transformation would block the recording of a new failure, so
    // clear it before the next run.
    t_callbackException.reset();
}

void CXsltExtensionHelper::RaiseCallbackException()
{
    if (!t_callbackException)
        return;
    // Moving the pointer out empties the slot before the throw, so the failure is raised once. A
    // copy is thrown because pending is destroyed during unwinding.
    std::unique_ptr<Quenta::exception> pending(std::move(t_callbackException));
    throw Quenta::exception(*pending);
}

} // namespace Quenta
