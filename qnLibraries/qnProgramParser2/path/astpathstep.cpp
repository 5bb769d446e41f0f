/*
 * Resolves one path step by walking an element's direct children in order and returning at the
 * first one that satisfies the selector; deeper descendants are not searched.
 */
#include <qnLibraries/qnProgramParser2/path/astpathstep.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

namespace ProgramParser2 {

CAstElement* FindChildByPathParams(CAstElement& element, const stAstPathParams& params)
{
    auto* pParent = dynamic_cast<CAstHierachyElement*>(&element);
    if (pParent == nullptr)
        return nullptr;
    // A property selector that did not parse names no property and matches nothing.
    if (params.nSelectorType == stAstPathParams::SelectorProperty &&
        params.strPropertyName.IsNull())
        return nullptr;

    // Counts children of the wanted kind only, since the others are skipped before the switch.
    // With children of kinds A, B, A and index 1 of kind A, B leaves the count at 1 and the third
    // child is returned; an index past the last match ends in null.
    std::int32_t count = 0;
    for (CAstElement* pChild : pParent->GetChilds()) {
        if (pChild->GetElementType() != params.strKind)
            continue;
        switch (params.nSelectorType) {
        case stAstPathParams::SelectorNone:
            return pChild;
        case stAstPathParams::SelectorIndex:
            if (count == params.nIndex)
                return pChild;
            ++count;
            break;
        case stAstPathParams::SelectorProperty:
            if (pChild->GetPropertyValue(params.strPropertyName.c_str(), false) ==
                params.strPropertyValue)
                return pChild;
            break;
        default:
            break;
        }
    }
    return nullptr;
}

} // namespace ProgramParser2
