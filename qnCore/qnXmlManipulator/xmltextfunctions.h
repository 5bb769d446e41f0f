// Text helpers that live beside the XML wrappers.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {

class CXmlElement;

// "&" first, then "<", ">", "'" and the double quote as entities.
String::CSmartString<wchar_t> EscapeXmlText(const String::CSmartString<wchar_t>& text);
// An XPath string literal for any text, apostrophes and quotation marks included; the way to put
// a name into an expression.
String::CSmartString<wchar_t> MakeXPathLiteral(const String::CSmartString<wchar_t>& text);
// "MyName" -> "my-name".
String::CSmartString<wchar_t> ConvertCamelCaseToXmlStyle(const wchar_t* text);
// Names of the element and its ancestor elements, root included, joined with "/", no leading "/".
String::CSmartString<wchar_t> GetElementPath(const boost::shared_ptr<CXmlElement>& element);

} // namespace Quenta
