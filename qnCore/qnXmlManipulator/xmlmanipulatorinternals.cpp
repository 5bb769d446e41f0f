#include <qnCore/qnXmlManipulator/xmlmanipulatorinternals.h>

#include <qnCore/qnXmlManipulator/xmlattribute.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlenvironment.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xmlnamespacelist2.h>
#include <qnCore/qnXmlManipulator/xmltext.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstring>
#include <string>

namespace Quenta {
namespace XmlManipulatorInternals {

typedef boost::error_info<Quenta::tag_message_header, String::CSmartString<wchar_t>> HeaderInfo;

String::CSmartString<wchar_t> FromUtf8(const char* text)
{
    if (text == nullptr)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return String::ConvertToWide(text, -1, "UTF-8");
}

String::CSmartString<wchar_t> FromUtf8(const unsigned char* text)
{
    return FromUtf8(reinterpret_cast<const char*>(text));
}

std::string ToUtf8(const wchar_t* text)
{
    if (text == nullptr)
        return std::string();
    // Names and values are nearly always ASCII: those need no string object on the way.
    const wchar_t* end = text;
    while (*end != 0 && static_cast<unsigned>(*end) < 0x80)
        ++end;
    if (*end == 0)
        return std::string(text, end);
    String::CSmartString<char> narrow = String::ConvertToNarrow(text, -1, "UTF-8");
    return std::string(narrow.c_str(), narrow.GetLength());
}

std::string ToUtf8(const String::CSmartString<wchar_t>& text)
{
    return ToUtf8(text.c_str());
}

String::CSmartString<wchar_t> TakeLibraryText(unsigned char* text)
{
    String::CSmartString<wchar_t> result = FromUtf8(text);
    if (text != nullptr)
        xmlFree(text);
    return result;
}

void ThrowListIndexError(int index, int count)
{
    Quenta::exception e(true);
    e << Quenta::MakeErrorMessage(L"Index %d is out of the XML list bounds (%d items)", index, count);
    QN_THROW(e);
}

void ThrowMessage(const wchar_t* header, const wchar_t* message, const char* function,
                  const char* file, int line)
{
    Quenta::exception e(true);
    if (header != nullptr)
        e << HeaderInfo(String::CSmartString<wchar_t>(header));
    e << Quenta::MakeErrorMessage(L"%ts", message);
    Quenta::ThrowException(e, function, file, line);
}

namespace {

// XPath reports reach this context-level handler instead of the thread's structured
// callback, so a broken expression is raised at the selection and nothing stays pending.
struct stXPathErrorSink
{
    bool bFailed = false;
    std::string message;
    xmlError record;
    bool bHasRecord = false;
};

void OnXPathError(void* userData, xmlError* record)
{
    stXPathErrorSink* sink = static_cast<stXPathErrorSink*>(userData);
    if (sink == nullptr || record == nullptr)
        return;
    if (record->level == XML_ERR_WARNING)
        return;
    sink->bFailed = true;
    if (record->message != nullptr)
        sink->message = record->message;
    // Keep a shallow copy: the strings stay owned by the context until it is freed.
    sink->record = *record;
    sink->bHasRecord = true;
}

[[noreturn]] void ThrowXPathError(const wchar_t* expression, const stXPathErrorSink& sink)
{
    String::CSmartString<wchar_t> text;
    text.Format(L"Invalid XPath expression [%ts]", expression != nullptr ? expression : L"(NULL)");
    xmlError record;
    std::memset(&record, 0, sizeof(record));
    if (sink.bHasRecord) {
        record.domain = sink.record.domain;
        record.code = sink.record.code;
        record.level = sink.record.level;
        record.line = sink.record.line;
    }
    record.message = const_cast<char*>(sink.message.empty() ? "XPath evaluation failed\n"
                                                            : sink.message.c_str());
    if (record.level == XML_ERR_NONE)
        record.level = XML_ERR_ERROR;
    CXmlManipulator::ThrowXmlErrorException(L"XPath error", text.c_str(), &record);
}

xmlXPathObject* Evaluate(CXmlManipulator* manipulator, const wchar_t* expression, xmlNode* startNode,
                         boost::shared_ptr<CXmlNamespaceList2> namespaces)
{
    if (startNode == nullptr && manipulator == nullptr)
        ThrowMessage(nullptr, L"Can't executed Xpath without DOC or StartNode", BOOST_CURRENT_FUNCTION,
                     "qnCore/qnXmlManipulator/XmlManipulatorInternals", __LINE__);
    xmlDoc* document = startNode != nullptr ? startNode->doc : manipulator->GetDocument();
    // A manipulator without a document has nothing to select.
    if (document == nullptr)
        return nullptr;
    xmlXPathContext* context = xmlXPathNewContext(document);
    if (context == nullptr)
        return nullptr;
    stXPathErrorSink sink;
    context->error = OnXPathError;
    context->userData = &sink;
    context->node = startNode;
    RegisterNamespaces(context, namespaces);
    const std::string text = ToUtf8(expression);
    xmlXPathObject* result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(text.c_str()),
                                                    context);
    if (sink.bFailed || result == nullptr) {
        if (result != nullptr)
            xmlXPathFreeObject(result);
        // The record's strings belong to the context: copy what is needed before freeing.
        stXPathErrorSink copy = sink;
        copy.record.message = nullptr;
        copy.record.file = nullptr;
        copy.record.str1 = copy.record.str2 = copy.record.str3 = nullptr;
        xmlXPathFreeContext(context);
        ThrowXPathError(expression, copy);
    }
    xmlXPathFreeContext(context);
    return result;
}

} // namespace

void RegisterNamespaces(xmlXPathContext* context, boost::shared_ptr<CXmlNamespaceList2> namespaces)
{
    if (context == nullptr || !namespaces)
        return;
    for (int i = 0; i < namespaces->GetCount(); ++i) {
        xmlNs* ns = namespaces->GetNamespaceObject(i);
        if (ns != nullptr && ns->prefix != nullptr)
            xmlXPathRegisterNs(context, ns->prefix, ns->href);
    }
}

boost::shared_ptr<NodeList> BuildNodeList(xmlXPathObject* result, CXmlManipulator* manipulator,
                                          bool bFreeResult)
{
    boost::shared_ptr<NodeList> list(new NodeList());
    if (result == nullptr)
        return list;
    xmlNodeSet* set = result->nodesetval;
    if (set != nullptr) {
        for (int i = 0; i < set->nodeNr; ++i) {
            xmlNode* node = set->nodeTab[i];
            if (node == nullptr)
                continue;
            CXmlNode* wrapper = CreateNodeWrapper(manipulator, node);
            if (wrapper != nullptr)
                list->Add(boost::shared_ptr<CXmlNode>(wrapper));
        }
    }
    if (bFreeResult)
        xmlXPathFreeObject(result);
    return list;
}

boost::shared_ptr<ElementList> BuildElementList(xmlXPathObject* result, CXmlManipulator* manipulator,
                                                bool bFreeResult)
{
    boost::shared_ptr<ElementList> list(new ElementList());
    if (result == nullptr)
        return list;
    xmlNodeSet* set = result->nodesetval;
    if (set != nullptr) {
        for (int i = 0; i < set->nodeNr; ++i) {
            xmlNode* node = set->nodeTab[i];
            if (node != nullptr && node->type == XML_ELEMENT_NODE)
                list->Add(boost::shared_ptr<CXmlElement>(new CXmlElement(manipulator, node)));
        }
    }
    if (bFreeResult)
        xmlXPathFreeObject(result);
    return list;
}

boost::shared_ptr<NodeList> EvaluateXPath(CXmlManipulator* manipulator, const wchar_t* expression,
                                          xmlNode* startNode,
                                          boost::shared_ptr<CXmlNamespaceList2> namespaces, NodeList*)
{
    return BuildNodeList(Evaluate(manipulator, expression, startNode, namespaces), manipulator, true);
}

boost::shared_ptr<ElementList> EvaluateXPath(CXmlManipulator* manipulator, const wchar_t* expression,
                                             xmlNode* startNode,
                                             boost::shared_ptr<CXmlNamespaceList2> namespaces,
                                             ElementList*)
{
    return BuildElementList(Evaluate(manipulator, expression, startNode, namespaces), manipulator,
                            true);
}

CXmlNode* CreateNodeWrapper(CXmlManipulator* manipulator, xmlNode* node)
{
    if (node == nullptr)
        return nullptr;
    switch (node->type) {
    case XML_ELEMENT_NODE:
        return new CXmlElement(manipulator, node);
    case XML_ATTRIBUTE_NODE:
        return new CXmlAttribute(manipulator, node);
    case XML_TEXT_NODE:
        return new CXmlText(manipulator, node);
    default:
        return nullptr;
    }
}

} // namespace XmlManipulatorInternals
} // namespace Quenta

#include <qnCore/qnXmlManipulator/xmlnamespace.h>

namespace Quenta {
namespace XmlManipulatorInternals {

xmlNs* ResolveNamespaceFor(xmlNode* node, const boost::shared_ptr<CXmlNamespace>& ns)
{
    if (!ns || ns->GetXmlNs() == nullptr || node == nullptr)
        return nullptr;
    // Always resolve in the node's own scope: a record of another document, or one outside the
    // node's ancestors, would dangle once its owner is freed.
    xmlNode* scope = node->type == XML_ATTRIBUTE_NODE ? node->parent : node;
    if (scope == nullptr || scope->type != XML_ELEMENT_NODE)
        return nullptr;
    const xmlNs* record = ns->GetXmlNs();
    for (xmlNs* declared = scope->nsDef; declared != nullptr; declared = declared->next) {
        if (xmlStrEqual(declared->prefix, record->prefix) && xmlStrEqual(declared->href, record->href))
            return declared;
    }
    xmlNs* inScope = xmlSearchNs(scope->doc, scope, record->prefix);
    if (inScope != nullptr && xmlStrEqual(inScope->href, record->href))
        return inScope;
    return xmlNewNs(scope, record->href, record->prefix);
}

} // namespace XmlManipulatorInternals
} // namespace Quenta
