// The optimiser and the unoptimiser.
#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationableextension.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationsoriginallocation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdateroptimize.h>
#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterunoptimize.h>

#include <qnCore/qnCommon/exception.h>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

void AppendBlankUnlessEndsWithOne(Text& text)
{
    if (!text.IsNullOrEmpty() && !text.EndsWith(L" "))
        text += L" ";
}

// An attribute ("#[...]") stands between a doc block and its declaration without owning it.
bool IsAttribute(const CAstElement& element)
{
    const auto* pComment = dynamic_cast<const CAstComment*>(&element);
    return pComment != nullptr && pComment->GetCommentStart() == L"#[";
}

} // namespace

// CAstUpdaterOptimize

int CAstUpdaterOptimize::ProceedElement(CAstHierachyElement& parent, CAstElement& element,
                                        TPosition position)
{
    if (element.IsElementType(AstNames::kModifiers))
        return OptimizeAstMemberModifier(parent, element, position);
    if (element.IsElementType(AstNames::kAnnotationsRaw))
        return OptimizeAstRawAnnotations(parent, element.GetAs<CAstAnnotations>(), position);
    return UpdaterContinue;
}

int CAstUpdaterOptimize::OptimizeAstMemberModifier(CAstHierachyElement& parent,
                                                   CAstElement& modifiers, TPosition position)
{
    Text text = modifiers.GetContent();
    CAstElement* pOwner = nullptr;
    TPosition ownerPosition = std::next(position);
    for (; ownerPosition != parent.ChildsEnd(); ++ownerPosition) {
        CAstElement& sibling = **ownerPosition;
        if (sibling.IsElementType(AstNames::kWhiteSpace)) {
            text += sibling.GetContent();
        } else if (sibling.IsElementType(AstNames::kModifiers)) {
            AppendBlankUnlessEndsWithOne(text);
            text += sibling.GetContent();
        } else if (sibling.IsElementType(AstNames::kFunction) ||
                   sibling.IsElementType(AstNames::kClass) ||
                   sibling.IsElementType(AstNames::kVariable) ||
                   sibling.IsElementType(AstNames::kUnknown)) {
            // A statement the scanner keeps as text ("public const KIND = 1;", an enum case)
            // takes its modifiers as a declaration does.
            pOwner = &sibling;
            break;
        } else {
            QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                         L"Found unexpected element type [%ts] with content [%ts] when searching "
                         L"for element owning member access modifier [%ts]",
                         sibling.GetElementType().c_str(), sibling.GetContent().c_str(),
                         modifiers.GetContent().c_str()));
        }
    }
    if (pOwner == nullptr) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     L"Can't find any element for attaching member access"));
    }
    AppendBlankUnlessEndsWithOne(text);
    pOwner->PrependContent(text);
    text.Trim();
    pOwner->SetMemberAccessModifier(text);
    for (TPosition it = position; it != ownerPosition;)
        it = RemoveChild(parent, it);
    return UpdaterReread;
}

CAstHierachyElement* CAstUpdaterOptimize::FindAnnotationsOwner(CAstHierachyElement& parent,
                                                               TPosition position)
{
    for (TPosition it = std::next(position); it != parent.ChildsEnd(); ++it) {
        auto* pHierarchy = dynamic_cast<CAstHierachyElement*>(*it);
        if (pHierarchy == nullptr)
            continue;
        if (dynamic_cast<CAstAnnotationAbleExtension*>(pHierarchy) != nullptr)
            return pHierarchy;
        if (dynamic_cast<CAstAnnotations*>(pHierarchy) != nullptr)
            return nullptr;
    }
    return nullptr;
}

int CAstUpdaterOptimize::OptimizeAstRawAnnotations(CAstHierachyElement& parent,
                                                   CAstAnnotations& annotations,
                                                   TPosition position)
{
    CAstHierachyElement* pOwner = FindAnnotationsOwner(parent, position);
    if (pOwner == nullptr) {
        annotations.SetAnnotationsType(CAstAnnotations::AnnotationsStandalone);
        return UpdaterContinue;
    }
    auto* pMarker = new CAstAnnotationsOriginalLocation();
    parent.GetChilds().Adopt(position, pMarker);
    DetachChild(parent, position);
    annotations.SetAnnotationsType(CAstAnnotations::AnnotationsAttached);
    pOwner->GetChilds().Adopt(pOwner->ChildsEnd(), &annotations);
    const int index = dynamic_cast<CAstAnnotationAbleExtension&>(*pOwner).SetAnnotations(annotations);
    pMarker->SetAnnotationsIndex(index);
    annotations.SetAnnotationsIndex(index);
    return UpdaterDescendAndReread;
}

bool OptimizeAstTree(CAstHierachyElement& root)
{
    CAstUpdaterOptimize optimizer;
    return optimizer.ProceedHierarchyElementChilds(root);
}

bool OptimizeAstTree(CAst& ast) { return OptimizeAstTree(ast.GetRoot()); }

// CAstUpdaterUnoptimize

int CAstUpdaterUnoptimize::ProceedElement(CAstHierachyElement& parent, CAstElement& element,
                                          TPosition position)
{
    if (element.IsElementType(AstNames::kAnnotationsStandalone))
        element.GetAs<CAstAnnotations>().SetAnnotationsType(CAstAnnotations::AnnotationsRaw);
    if (auto* pExtension = dynamic_cast<CAstAnnotationAbleExtension*>(&element))
        return UnoptimizeAnnotatedElement(parent, element, *pExtension, position);
    return UpdaterContinue;
}

int CAstUpdaterUnoptimize::OnLeaveHierarchyElement(CAstHierachyElement&, CAstElement&, TPosition)
{
    return UpdaterContinue;
}

int CAstUpdaterUnoptimize::UnoptimizeAnnotatedElement(CAstHierachyElement& parent, CAstElement&,
                                                      CAstAnnotationAbleExtension& extension,
                                                      TPosition position)
{
    if (!extension.HasAnnotations())
        return UpdaterContinue;
    TPosition it = position;
    while (it != parent.ChildsBegin()) {
        --it;
        CAstElement& sibling = **it;
        if (sibling.IsElementType(AstNames::kAnnotationsOriginalLocation))
            return RestoreAnnotationsAtMarker(parent, it, extension);
        if (!sibling.IsWhitespaceElement() && !IsAttribute(sibling))
            return RestoreAnnotationsAtPosition(parent, std::next(it), extension);
    }
    return RestoreAnnotationsAtPosition(parent, parent.ChildsBegin(), extension);
}

int CAstUpdaterUnoptimize::RestoreAnnotationsAtPosition(CAstHierachyElement& parent,
                                                        TPosition target,
                                                        CAstAnnotationAbleExtension& extension)
{
    CAstHierachyElement::TChildList& ownerList = extension.GetElementsList();
    const TPosition blockPosition = extension.GetAnnotationsPosition();
    if (blockPosition == ownerList.end())
        return UpdaterContinue;
    auto* pBlock = static_cast<CAstAnnotations*>(ownerList.Detach(blockPosition));
    pBlock->SetAnnotationsType(CAstAnnotations::AnnotationsRaw);
    parent.GetChilds().Adopt(target, pBlock);
    extension.ClearAnnotations();
    return UpdaterContinue;
}

int CAstUpdaterUnoptimize::RestoreAnnotationsAtMarker(CAstHierachyElement& parent, TPosition marker,
                                                      CAstAnnotationAbleExtension& extension)
{
    RestoreAnnotationsAtPosition(parent, marker, extension);
    RemoveChild(parent, marker);
    return UpdaterContinue;
}

bool UnoptimizeAstTree(CAstHierachyElement& root)
{
    CAstUpdaterUnoptimize unoptimizer;
    return unoptimizer.ProceedHierarchyElementChilds(root);
}

bool UnoptimizeAstTree(CAst& ast) { return UnoptimizeAstTree(ast.GetRoot()); }

} // namespace ProgramParser2
