#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdatercodecleaner.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

Text Trimmed(const Text& text)
{
    Text result(text);
    result.Trim();
    return result;
}

} // namespace

int CAstUpdaterCodeCleaner::ProceedElement(CAstHierachyElement& parent, CAstElement& element,
                                           TPosition position)
{
    if (element.IsElementType(AstNames::kWhiteSpace) || element.IsElementType(AstNames::kIndent) ||
        element.IsElementType(AstNames::kNewLine)) {
        RemoveChild(parent, position);
        return UpdaterReread;
    }
    auto* pHierarchy = dynamic_cast<CAstHierachyElement*>(&element);
    if (m_nMode == RemoveWhitespaces) {
        if (pHierarchy != nullptr) {
            pHierarchy->SetGroupBegin(Trimmed(pHierarchy->GetGroupBegin()));
            pHierarchy->SetGroupEnd(Trimmed(pHierarchy->GetGroupEnd()));
        }
        element.SetContent(Trimmed(element.GetContent()));
        element.SetContentAfter(Trimmed(element.GetContentAfter()));
    } else if (m_nMode == RemoveGenerableContent) {
        if (pHierarchy != nullptr) {
            pHierarchy->SetGroupBegin(Text());
            pHierarchy->SetGroupEnd(Text());
        }
        element.SetContent(Text());
        element.SetContentAfter(Text());
    }
    return UpdaterContinue;
}

bool RemoveAllWhitespaces(CAstHierachyElement& root)
{
    CAstUpdaterCodeCleaner cleaner(CAstUpdaterCodeCleaner::RemoveWhitespaces);
    return cleaner.ProceedHierarchyElementChilds(root);
}

bool RemoveAllWhitespaces(CAst& ast) { return RemoveAllWhitespaces(ast.GetRoot()); }

bool RemoveAllGenerableContent(CAstHierachyElement& root)
{
    CAstUpdaterCodeCleaner cleaner(CAstUpdaterCodeCleaner::RemoveGenerableContent);
    return cleaner.ProceedHierarchyElementChilds(root);
}

bool RemoveAllGenerableContent(CAst& ast) { return RemoveAllGenerableContent(ast.GetRoot()); }

} // namespace ProgramParser2
