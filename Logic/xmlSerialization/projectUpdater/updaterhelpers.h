// What the project file updaters share: literal lookups by name, moves that never build a cycle,
// removals that keep every element wrapper of the running step valid, and progress traces.
#pragma once

#include <qnCore/qnCommon/locationinfo.h>
#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnXmlManipulator/xmllibtypes.h>

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quenta
{
class CXmlElement;
class CXmlManipulator;
} // namespace Quenta

namespace XmlSerialization
{
namespace UpdaterHelpers
{

typedef String::CSmartString<wchar_t> WString;
typedef boost::shared_ptr<Quenta::CXmlElement> TElement;

// Elements taken out of the document during one update. A step walks lists it selected at its
// start, and an element it removes may enclose elements still ahead in such a list: they are
// unlinked at once and freed only when the update ends, so no wrapper points at freed memory.
class CDetachedNodes
{
public:
    CDetachedNodes() = default;
    CDetachedNodes(const CDetachedNodes&) = delete;
    CDetachedNodes& operator=(const CDetachedNodes&) = delete;
    ~CDetachedNodes();

    void Remove(const TElement& element);

private:
    std::vector<xmlNode*> m_nodes;
};

// The first element of that name anywhere in the document whose attribute holds exactly the
// value; names are compared in code, never built into an XPath text.
TElement FindFirstElementWithAttribute(Quenta::CXmlManipulator& document, const wchar_t* name,
                                       const wchar_t* attribute, const WString& value);
// The first direct child of that name whose attribute holds exactly the value.
TElement FindChildWithAttribute(const TElement& parent, const wchar_t* name,
                                const wchar_t* attribute, const WString& value);
// The first "attribute" child whose "name" is the given one (an ORM property of format 1).
TElement FindProperty(const TElement& properties, const wchar_t* name);
// Whether the element is a "visual-data" element or lies in one: a record of a module file in the
// current format joined to an older project, which no format-1 step may touch.
bool IsInsideVisualData(const TElement& element);
// Whether ancestor is the element itself or one of its ancestors.
bool IsSameOrAncestor(const TElement& ancestor, const TElement& element);
// The element as the new parent's last child; false, with nothing moved, when the new parent
// lies inside the element (a crafted document could otherwise make the tree a cycle).
bool MoveElement(const TElement& element, const TElement& newParent);
// The text translated with the caller's location as context, traced to "status"; the number
// variant fills the translated text's one "%d".
void TraceStatus(const Quenta::stLocationInfo& location, const wchar_t* text);
void TraceStatusNumber(const Quenta::stLocationInfo& location, const wchar_t* format, int number);

} // namespace UpdaterHelpers
} // namespace XmlSerialization
