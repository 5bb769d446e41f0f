// Reordering nodes within one document.
#pragma once

namespace Quenta {

class CXmlNode;

// Moves node just before sibling; both must be nodes of one document, sibling with a parent.
// False leaves the document unchanged.
bool MoveNodeBefore(const CXmlNode& node, const CXmlNode& sibling);

} // namespace Quenta
