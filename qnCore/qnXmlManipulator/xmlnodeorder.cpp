/*
 * Checks that a move keeps the tree sound, then unlinks the node and inserts it in front of its
 * new sibling.
 */
#include <qnCore/qnXmlManipulator/xmlnodeorder.h>

#include <qnCore/qnXmlManipulator/xmlnode.h>

#include <libxml/tree.h>

namespace Quenta {

bool MoveNodeBefore(const CXmlNode& node, const CXmlNode& sibling)
{
    xmlNode* moved = node.GetXmlNode();
    xmlNode* next = sibling.GetXmlNode();
    if (moved == nullptr || next == nullptr || moved == next || next->parent == nullptr ||
        moved->doc != next->doc)
        return false;
    // A node cannot go below itself.
    for (xmlNode* up = next->parent; up != nullptr; up = up->parent) {
        if (up == moved)
            return false;
    }
    // The refusals above must stay ahead of this call, which already changes the tree.
    xmlUnlinkNode(moved);
    return xmlAddPrevSibling(next, moved) != nullptr;
}

} // namespace Quenta
