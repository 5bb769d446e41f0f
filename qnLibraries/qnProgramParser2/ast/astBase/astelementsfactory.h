#pragma once

#include <qnCore/qnString/smartstring.h>

namespace ProgramParser2 {

class CAstElement;
class CAstHierachyElement;
class CAstNamespaceManager;
struct stParserFragmentInfo;

// Makes every node that is not a copy of another: by kind name under a parent (XML reader,
// templates), or from one scanner fragment (parser notifier).
class CAstElementsFactory
{
public:
    virtual ~CAstElementsFactory() = default;

    // A node of that kind as parent's last child, announced to parent; "Unknown type [%ts]"
    // for a name it does not know (case-sensitive).
    virtual CAstElement& CreateAstElement(String::CSmartString<wchar_t> kind,
                                          CAstHierachyElement& parent);
    // A new node for an opening or leaf fragment; parent itself, finished, for a closing
    // fragment; parent, completed, for a "key" fragment.
    virtual CAstElement& CreateAstElement(const stParserFragmentInfo& fragment,
                                          CAstHierachyElement& parent,
                                          CAstNamespaceManager& namespaceManager);
};

} // namespace ProgramParser2
