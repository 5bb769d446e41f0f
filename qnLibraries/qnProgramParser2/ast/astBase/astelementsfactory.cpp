#include <qnLibraries/qnProgramParser2/ast/astBase/astelementsfactory.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/astaccessmodifier.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astanchor.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationarray.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationkeyvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationsoriginallocation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationtext.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astblockcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcustomcodeblock.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astemptystatement.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astindent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astjavaelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacealias.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacecurrent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnewline.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astphpelementsfactory.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astroot.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astsystemmark.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asttrait.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astunknowncommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astwhitespace.h>
#include <qnLibraries/qnProgramParser2/namespaces/astnamespacemanager.h>
#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/parserfragmentnames.h>
#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/stparserfragmentinfo.h>

#include <qnCore/qnCommon/exception.h>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;
typedef CAstHierachyElement::TChildList List;
namespace Names = ParserFragmentNames;

struct stKindCreator
{
    const wchar_t* kind;
    CAstElement& (*create)(List& list);
};

const stKindCreator kKindCreators[] = {
    {AstNames::kAst, [](List& l) -> CAstElement& { return l.AddNew<CAstRoot>(); }},
    {AstNames::kSystemMark, [](List& l) -> CAstElement& { return l.AddNew<CAstSystemMark>(); }},
    {AstNames::kUnknown, [](List& l) -> CAstElement& { return l.AddNew<CAstUnknownCommand>(); }},
    {AstNames::kAnchor, [](List& l) -> CAstElement& { return l.AddNew<CAstAnchor>(); }},
    {AstNames::kEmptyStatement,
     [](List& l) -> CAstElement& { return l.AddNew<CAstEmptyStatement>(); }},
    {AstNames::kCodeBlock, [](List& l) -> CAstElement& { return l.AddNew<CAstCustomCodeBlock>(); }},
    {AstNames::kComment, [](List& l) -> CAstElement& { return l.AddNew<CAstComment>(); }},
    {AstNames::kWhiteSpace, [](List& l) -> CAstElement& { return l.AddNew<CAstWhitespace>(Text()); }},
    {AstNames::kNewLine, [](List& l) -> CAstElement& { return l.AddNew<CAstNewLine>(Text()); }},
    {AstNames::kIndent, [](List& l) -> CAstElement& { return l.AddNew<CAstIndent>(Text()); }},
    {AstNames::kCommand, [](List& l) -> CAstElement& { return l.AddNew<CAstCommand>(); }},
    {AstNames::kClass,
     [](List& l) -> CAstElement& { return l.AddNew<CAstClass>(Text(), Text(AstNames::kClass)); }},
    {AstNames::kModifiers, [](List& l) -> CAstElement& { return l.AddNew<CAstAccessModifier>(); }},
    {AstNames::kVariable, [](List& l) -> CAstElement& { return l.AddNew<CAstVariable>(Text()); }},
    {AstNames::kFunction,
     [](List& l) -> CAstElement& { return l.AddNew<CAstFunction>(Text(), false); }},
    {AstNames::kBlockCommand, [](List& l) -> CAstElement& { return l.AddNew<CAstBlockCommand>(); }},
    {AstNames::kAnnotationsStandalone,
     [](List& l) -> CAstElement& {
         return l.AddNew<CAstAnnotations>(CAstAnnotations::AnnotationsStandalone);
     }},
    {AstNames::kAnnotationsRaw,
     [](List& l) -> CAstElement& {
         return l.AddNew<CAstAnnotations>(CAstAnnotations::AnnotationsRaw);
     }},
    {AstNames::kAnnotations,
     [](List& l) -> CAstElement& {
         return l.AddNew<CAstAnnotations>(CAstAnnotations::AnnotationsAttached);
     }},
    {AstNames::kAnnotationsOriginalLocation,
     [](List& l) -> CAstElement& { return l.AddNew<CAstAnnotationsOriginalLocation>(); }},
    {AstNames::kAnnotation, [](List& l) -> CAstElement& { return l.AddNew<CAstAnnotation>(Text()); }},
    {AstNames::kAnnotationValue,
     [](List& l) -> CAstElement& { return l.AddNew<CAstAnnotationValue>(Text()); }},
    {AstNames::kAnnotationKeyValue,
     [](List& l) -> CAstElement& { return l.AddNew<CAstAnnotationKeyValue>(Text(), Text(L"=")); }},
    {AstNames::kAnnotationArray,
     [](List& l) -> CAstElement& { return l.AddNew<CAstAnnotationArray>(); }},
    {AstNames::kAnnotationText, [](List& l) -> CAstElement& { return l.AddNew<CAstAnnotationText>(); }},
    {AstNames::kNamespaceAlias,
     [](List& l) -> CAstElement& { return l.AddNew<CAstNamespaceAlias>(Text(), Text()); }},
    {AstNames::kNamespaceCurrent,
     [](List& l) -> CAstElement& { return l.AddNew<CAstNamespaceCurrent>(Text()); }},
    {AstNames::kTraits, [](List& l) -> CAstElement& { return l.AddNew<CAstTrait>(Text()); }},
};

// A fragment text the scanner never set reads as empty, never as the null marker.
Text FragmentText(const String::CDualEncodingString& text)
{
    return text.IsUnset() ? Text() : text.GetWide();
}

[[noreturn]] void ThrowUnknownFragment(const stParserFragmentInfo& fragment)
{
    QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(L"Unknown parser type [%s]",
                                                             fragment.strKind.c_str()));
}

// Sets the content of the node appended last and answers it.
template <class T>
CAstElement& LeafWithContent(List& list, const Text& content)
{
    T& node = list.AddNew<T>();
    node.SetContent(content);
    return node;
}

template <class T>
CAstElement& LayoutWithContent(List& list, const Text& content)
{
    T& node = list.AddNew<T>(Text());
    node.SetContent(content);
    return node;
}

} // namespace

CAstElement& CAstElementsFactory::CreateAstElement(Text kind, CAstHierachyElement& parent)
{
    for (const stKindCreator& creator : kKindCreators) {
        if (kind == creator.kind) {
            CAstElement& created = creator.create(parent.GetChilds());
            parent.RaiseElementEvent(created);
            return created;
        }
    }
    QN_THROW(Quenta::exception()
             << Quenta::MakeErrorMessage(L"Unknown type [%ts]", kind.c_str()));
}

CAstElement& CAstElementsFactory::CreateAstElement(const stParserFragmentInfo& fragment,
                                                   CAstHierachyElement& parent,
                                                   CAstNamespaceManager& namespaceManager)
{
    const Text content = FragmentText(fragment.strContent);
    const String::CSmartString<char>& kind = fragment.strKind;
    const int action = fragment.nHierarchyAction;
    const bool bOpen = action == stParserFragmentInfo::HierarchyOpen;
    const bool bClose = action == stParserFragmentInfo::HierarchyClose;
    List& list = parent.GetChilds();

    if (kind == Names::kSystemMark)
        return LeafWithContent<CAstSystemMark>(list, content);
    if (kind == Names::kUnknown)
        return LeafWithContent<CAstUnknownCommand>(list, content);
    if (kind == Names::kEmptyStatement)
        return LeafWithContent<CAstEmptyStatement>(list, content);
    if (kind == Names::kComment) {
        const Text begin = FragmentText(fragment.strBeginText);
        const Text end = FragmentText(fragment.strEndText);
        auto& node = list.AddNew<CAstComment>();
        node.SetCommentStart(begin);
        node.SetContent(content);
        node.SetCommentEnd(end);
        return node;
    }
    if (kind == Names::kWhitespace)
        return LayoutWithContent<CAstWhitespace>(list, content);
    if (kind == Names::kNewLine)
        return LayoutWithContent<CAstNewLine>(list, content);
    if (kind == Names::kIndent)
        return LayoutWithContent<CAstIndent>(list, content);
    if (kind == Names::kCommand)
        return LeafWithContent<CAstCommand>(list, content);
    if (kind == Names::kClass && bOpen) {
        const Text name = fragment.GetParam(1, true);
        const Text type = fragment.GetParam(3, true);
        const Text extends = fragment.GetParam(11, false).CopyOrDefault(L"");
        const Text implements = fragment.GetParam(12, false).CopyOrDefault(L"");
        const Text begin = FragmentText(fragment.strBeginText);
        auto& node = list.AddNew<CAstClass>(name, type);
        node.SetContent(content);
        node.SetExtends(extends);
        node.SetImplements(implements);
        node.SetGroupBegin(begin);
        node.SetFullName(namespaceManager.ResolveFullName(name));
        return node;
    }
    if (kind == Names::kClass && bClose) {
        auto& node = parent.GetAs<CAstClass>();
        node.SetContentAfter(content);
        node.SetGroupEnd(FragmentText(fragment.strEndText));
        return node;
    }
    if (kind == Names::kMemberModifier)
        return LeafWithContent<CAstAccessModifier>(list, content);
    if (kind == Names::kVariable) {
        const Text name = fragment.GetParam(1, true);
        const Text variableEnd = fragment.GetParam(10, true);
        auto& node = list.AddNew<CAstVariable>(name);
        node.SetContent(content);
        node.SetVariableEnd(variableEnd);
        return node;
    }
    if (kind == Names::kFunctionInterface) {
        const Text name = fragment.GetParam(1, true);
        const Text parameters = fragment.GetParam(8, true);
        auto& node = list.AddNew<CAstFunction>(name, false);
        node.SetInterface(true);
        node.SetContent(content);
        node.SetParameters(parameters);
        return node;
    }
    if (kind == Names::kFunction && bOpen) {
        const Text name = fragment.GetParam(1, true);
        const Text parameters = fragment.GetParam(8, true);
        const Text begin = FragmentText(fragment.strBeginText);
        auto& node = list.AddNew<CAstFunction>(name, false);
        node.SetContent(content);
        node.SetParameters(parameters);
        node.SetGroupBegin(begin);
        return node;
    }
    if (kind == Names::kFunction && bClose) {
        auto& node = parent.GetAs<CAstFunction>();
        node.SetContentAfter(content);
        node.SetGroupEnd(FragmentText(fragment.strEndText));
        return node;
    }
    if (kind == Names::kAnchor)
        return LeafWithContent<CAstAnchor>(list, content);
    if (kind == Names::kBlockCommandNoContent || (kind == Names::kBlockCommand && bOpen)) {
        const Text begin = FragmentText(fragment.strBeginText);
        auto& node = list.AddNew<CAstBlockCommand>();
        node.SetContent(content);
        node.SetGroupBegin(begin);
        return node;
    }
    if (kind == Names::kBlockCommand && bClose) {
        auto& node = parent.GetAs<CAstBlockCommand>();
        node.SetContentAfter(content);
        node.SetGroupEnd(FragmentText(fragment.strEndText));
        return node;
    }
    if (kind == Names::kAnnotationsMark)
        return list.AddNew<CAstAnnotationsOriginalLocation>();
    if (kind == Names::kAnnotationGroup && bOpen) {
        auto& node = list.AddNew<CAstAnnotations>(CAstAnnotations::AnnotationsRaw);
        node.SetGroupBegin(content);
        return node;
    }
    if (kind == Names::kAnnotationGroup && bClose) {
        auto& node = parent.GetAs<CAstAnnotations>();
        node.SetGroupEnd(content);
        return node;
    }
    if (kind == Names::kAnnotation && bOpen) {
        auto& node = list.AddNew<CAstAnnotation>(content);
        node.SetFullName(namespaceManager.ResolveFullName(content));
        return node;
    }
    if (kind == Names::kAnnotation && bClose) {
        auto& node = parent.GetAs<CAstAnnotation>();
        const Text originalContent = fragment.GetParam(14, true);
        const Text hasParameters = fragment.GetParam(7, false);
        node.SetOriginalContent(originalContent);
        if (hasParameters.ToBool()) {
            node.SetGroupBegin(Text(L"("));
            node.SetGroupEnd(Text(L")"));
        }
        return node;
    }
    if (kind == Names::kParamArray && bOpen) {
        auto& node = list.AddNew<CAstAnnotationArray>();
        node.SetGroupBegin(content);
        return node;
    }
    if (kind == Names::kParamArray && bClose) {
        auto& node = parent.GetAs<CAstAnnotationArray>();
        node.SetGroupEnd(content);
        return node;
    }
    if (kind == Names::kSingleValue) {
        const Text encapsuler = fragment.GetParam(5, true);
        const Text value = fragment.GetParam(6, true);
        auto& node = list.AddNew<CAstAnnotationValue>(value);
        node.SetEncapsuler(encapsuler);
        return node;
    }
    if (kind == Names::kAnnotationText)
        return LeafWithContent<CAstAnnotationText>(list, content);
    if (kind == Names::kKeyValue && bOpen) {
        const Text divider = fragment.GetParam(4, true);
        return list.AddNew<CAstAnnotationKeyValue>(Text(), divider);
    }
    if (kind == Names::kKeyValue && bClose)
        return parent.GetAs<CAstAnnotationKeyValue>();
    if (kind == Names::kKey) {
        const Text encapsuler = fragment.GetParam(5, true);
        const Text key = fragment.GetParam(6, true);
        auto& node = parent.GetAs<CAstAnnotationKeyValue>();
        node.SetName(key);
        node.SetEncapsuler(encapsuler);
        return node;
    }
    if (kind == Names::kNamespaceAlias) {
        const Text ns = fragment.GetParam(1, true);
        const Text alias = fragment.GetParam(2, true);
        auto& node = list.AddNew<CAstNamespaceAlias>(ns, alias);
        node.SetContent(content);
        return node;
    }
    if (kind == Names::kNamespaceCurrent) {
        const Text ns = fragment.GetParam(1, true);
        auto& node = list.AddNew<CAstNamespaceCurrent>(ns);
        node.SetContent(content);
        return node;
    }
    if (kind == Names::kTraits) {
        const Text traits = fragment.GetParam(1, true);
        auto& node = list.AddNew<CAstTrait>(traits);
        node.SetContent(content);
        return node;
    }
    ThrowUnknownFragment(fragment);
}

CAstPhpElementsFactory& CAstPhpElementsFactory::GetInstance()
{
    static CAstPhpElementsFactory instance;
    return instance;
}

CAstElement& CAstPhpElementsFactory::CreateAstElement(Text kind, CAstHierachyElement& parent)
{
    return CAstElementsFactory::CreateAstElement(kind, parent);
}

CAstElement& CAstPhpElementsFactory::CreateAstElement(const stParserFragmentInfo& fragment,
                                                      CAstHierachyElement& parent,
                                                      CAstNamespaceManager& namespaceManager)
{
    return CAstElementsFactory::CreateAstElement(fragment, parent, namespaceManager);
}

CAstJavaElementsFactory& CAstJavaElementsFactory::GetInstance()
{
    static CAstJavaElementsFactory instance;
    return instance;
}

CAstElement& CAstJavaElementsFactory::CreateAstElement(Text kind, CAstHierachyElement& parent)
{
    return CAstElementsFactory::CreateAstElement(kind, parent);
}

CAstElement& CAstJavaElementsFactory::CreateAstElement(const stParserFragmentInfo& fragment,
                                                       CAstHierachyElement& parent,
                                                       CAstNamespaceManager& namespaceManager)
{
    return CAstElementsFactory::CreateAstElement(fragment, parent, namespaceManager);
}

} // namespace ProgramParser2
