// Loads a located configuration file into an XML document.
#pragma once

#include <Logic/xmlSerialization/configurationLocators/iconfigurationlocator.h>

namespace Quenta
{
class CXmlManipulator;
} // namespace Quenta

namespace XmlSerialization
{

// The document keeps the file's name, against whose folder relative paths resolve. An empty
// file fails with the XML layer's "file is empty" message rather than a parser error.
bool LoadConfigurationDocument(Quenta::CXmlManipulator& document, const TLocatedFile& file);

} // namespace XmlSerialization
