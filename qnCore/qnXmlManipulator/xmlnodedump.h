// A document's nodes as one text, for telling whether two documents look the same to a
// stylesheet.
#pragma once

#include <string>

struct _xmlNode;

namespace Quenta
{

// Each node of the list from first on, and its children: kind, name, line, whether it has
// namespaces, a text node's content, every attribute with its value and whether it holds a text.
std::string DumpXmlNodes(const _xmlNode* first);

} // namespace Quenta
