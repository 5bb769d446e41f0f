// Helpers shared by the XML wrappers: text conversion, XPath evaluation and wrapper creation.
#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnXmlManipulator/xmlabstractlist.h>
#include <qnCore/qnXmlManipulator/xmllibtypes.h>

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quenta {

class CXmlManipulator;
class CXmlNode;
class CXmlElement;
class CXmlNamespaceList2;

namespace XmlManipulatorInternals {

typedef CXmlAbstractList<boost::shared_ptr<CXmlNode>> NodeList;
typedef CXmlAbstractList<boost::shared_ptr<CXmlElement>> ElementList;

// UTF-8 from the library to wide text; a null pointer gives "(NULL)".
String::CSmartString<wchar_t> FromUtf8(const char* text);
String::CSmartString<wchar_t> FromUtf8(const unsigned char* text);
// Wide text to UTF-8 for the library; a null pointer gives the empty text.
std::string ToUtf8(const wchar_t* text);
std::string ToUtf8(const String::CSmartString<wchar_t>& text);
// The library's copy converted, then freed.
String::CSmartString<wchar_t> TakeLibraryText(unsigned char* text);

[[noreturn]] void ThrowMessage(const wchar_t* header, const wchar_t* message, const char* function,
                               const char* file, int line);

boost::shared_ptr<NodeList> EvaluateXPath(CXmlManipulator* manipulator, const wchar_t* expression,
                                          xmlNode* startNode,
                                          boost::shared_ptr<CXmlNamespaceList2> namespaces,
                                          NodeList* /*tag*/);
boost::shared_ptr<ElementList> EvaluateXPath(CXmlManipulator* manipulator, const wchar_t* expression,
                                             xmlNode* startNode,
                                             boost::shared_ptr<CXmlNamespaceList2> namespaces,
                                             ElementList* /*tag*/);
void RegisterNamespaces(xmlXPathContext* context, boost::shared_ptr<CXmlNamespaceList2> namespaces);
boost::shared_ptr<NodeList> BuildNodeList(xmlXPathObject* result, CXmlManipulator* manipulator,
                                          bool bFreeResult);
boost::shared_ptr<ElementList> BuildElementList(xmlXPathObject* result, CXmlManipulator* manipulator,
                                                bool bFreeResult);

// A new CXmlElement, CXmlAttribute or CXmlText for node types 1, 2 and 3; null otherwise.
CXmlNode* CreateNodeWrapper(CXmlManipulator* manipulator, xmlNode* node);

} // namespace XmlManipulatorInternals
} // namespace Quenta

namespace Quenta {
class CXmlNamespace;
namespace XmlManipulatorInternals {
// The record to hang on a node: the namespace found in the node's scope by prefix and URI, or
// declared on the node, so the node's own document owns what it points at.
xmlNs* ResolveNamespaceFor(xmlNode* node, const boost::shared_ptr<CXmlNamespace>& ns);
} // namespace XmlManipulatorInternals
} // namespace Quenta
