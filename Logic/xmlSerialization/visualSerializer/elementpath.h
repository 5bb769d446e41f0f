// The element path text of project-file errors: "tabula[name='Shop']/module[name='Main']".
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta
{
class CXmlElement;
} // namespace Quenta

namespace XmlSerialization
{

// name='value' for each attribute in document order, joined by ","; values are not escaped.
String::CSmartString<wchar_t>
GetElementAttributesText(const boost::shared_ptr<Quenta::CXmlElement>& element);
// The element's name with its name attribute, or else its attributes, as condition.
String::CSmartString<wchar_t>
GetElementPathStep(const boost::shared_ptr<Quenta::CXmlElement>& element);
// The steps from the root element down, joined by "/", without a leading "/"; empty for no
// element.
String::CSmartString<wchar_t> GetElementPath(const boost::shared_ptr<Quenta::CXmlElement>& element);

} // namespace XmlSerialization
