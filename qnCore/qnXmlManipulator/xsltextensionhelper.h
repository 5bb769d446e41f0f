// Helpers for XSLT extension functions and elements on the processor's C interface, and the
// program's strings extension module.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <functional>

struct _xmlXPathParserContext;
struct _xsltTransformContext;
struct _xmlNode;
struct _xmlXPathObject;

namespace Quenta {

struct exception;

class CXsltExtensionHelper
{
public:
    typedef void* (*TModuleInit)(struct _xsltTransformContext* context, const unsigned char* uri);

    static void RegisterExtensionModule(const char* namespaceUri, TModuleInit init);
    static const char* GetStringsNamespaceUri();
    static void RegisterStringsModule();

    static String::CSmartString<char> PopStringArgument(struct _xmlXPathParserContext* context);
    static bool PopBooleanArgument(struct _xmlXPathParserContext* context);
    static void ReturnString(struct _xmlXPathParserContext* context, const char* text);
    static void ReturnBoolean(struct _xmlXPathParserContext* context, bool value);
    // Reports the formatted text through the running transformation's error function and marks
    // the XPath call as failed.
    static void ReportTransformError(struct _xmlXPathParserContext* context, const char* format,
                                     ...) __attribute__((format(printf, 2, 3)));

    static String::CSmartString<char> EvaluateXPathString(struct _xsltTransformContext* context,
                                                          struct _xmlNode* contextNode,
                                                          struct _xmlNode* namespaceNode,
                                                          String::CSmartString<char> expression);
    static struct _xmlXPathObject* EvaluateXPathObject(struct _xsltTransformContext* context,
                                                       struct _xmlNode* contextNode,
                                                       struct _xmlNode* namespaceNode,
                                                       String::CSmartString<char> expression);
    // The text with every {expression} replaced by its string value.
    static String::CSmartString<char> EvaluateXsltStringWithXpathsCommands(
        struct _xsltTransformContext* context, struct _xmlNode* contextNode,
        struct _xmlNode* instruction, String::CSmartString<char> text);
    static String::CSmartString<char> GetAttributeWithXpathsCommands(
        struct _xsltTransformContext* context, struct _xmlNode* contextNode,
        struct _xmlNode* instruction, const char* attributeName);
    static String::CSmartString<char> GetSelectValue(struct _xsltTransformContext* context,
                                                     struct _xmlNode* contextNode,
                                                     struct _xmlNode* instruction,
                                                     String::CSmartString<char> name,
                                                     bool bAttribute, bool bChild, bool bContent);
    static String::CSmartString<char> GetNodeTemplateValue(struct _xsltTransformContext* context,
                                                           struct _xmlNode* contextNode,
                                                           struct _xmlNode* element);
    static struct _xmlNode* FindChildByName(struct _xmlNode* element, String::CSmartString<char> name);

    // The element handlers' precondition: every node is there and output has a place to go.
    static void CheckHandlerNodes(struct _xsltTransformContext* context, struct _xmlNode* node,
                                  struct _xmlNode* instruction);
    // Runs an extension's body so that no exception unwinds through libxslt: the failure is
    // recorded and the transformation stopped (see RecordCallbackException); an exception of no
    // known type reads unknownFailure. True when the body ran through.
    static bool RunGuarded(struct _xsltTransformContext* context, const std::function<void()>& body,
                           const wchar_t* unknownFailure);
    // The body of an XPath function of one string argument that answers a boolean about the
    // context node: checks the call, runs the test guarded and returns its answer.
    static void ReturnBooleanOfContextNode(
        struct _xmlXPathParserContext* context, int nargs,
        const std::function<bool(struct _xmlNode* node, const String::CSmartString<wchar_t>& argument)>&
            test,
        const wchar_t* unknownFailure);

    // Exceptions never cross the C library: a callback records its failure here (per thread) and
    // stops the transformation; the load or transform operation raises it once the library has
    // returned. The first recorded failure wins.
    static void RecordCallbackException(const Quenta::exception& e,
                                        struct _xsltTransformContext* context = nullptr);
    static bool HasCallbackException();
    static void ClearCallbackException();
    // Throws the recorded failure, if any, and clears it.
    static void RaiseCallbackException();
};

} // namespace Quenta
