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

// Closes the group the parent opened: what follows its body and its end mark.
template <class T>
CAstElement& CloseGroup(CAstHierachyElement& parent, const stParserFragmentInfo& fragment)
{
    auto& node = parent.GetAs<T>();
    node.SetContentAfter(FragmentText(fragment.strContent));
    node.SetGroupEnd(FragmentText(fragment.strEndText));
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
    // Converted only for the kinds that keep it.
    auto content = [&fragment]() { return FragmentText(fragment.strContent); };
    const int action = fragment.nHierarchyAction;
    const bool bOpen = action == stParserFragmentInfo::HierarchyOpen;
    const bool bClose = action == stParserFragmentInfo::HierarchyClose;
    List& list = parent.GetChilds();

    switch (Names::KindOf(fragment.strKind.c_str())) {
    case Names::TenmKind::SystemMark:
        return LeafWithContent<CAstSystemMark>(list, content());
    case Names::TenmKind::Unknown:
        return LeafWithContent<CAstUnknownCommand>(list, content());
    case Names::TenmKind::EmptyStatement:
        return LeafWithContent<CAstEmptyStatement>(list, content());
    case Names::TenmKind::Comment: {
        const Text begin = FragmentText(fragment.strBeginText);
        const Text end = FragmentText(fragment.strEndText);
        auto& node = list.AddNew<CAstComment>();
        node.SetCommentStart(begin);
        node.SetContent(content());
        node.SetCommentEnd(end);
        return node;
    }
    case Names::TenmKind::Whitespace:
        return LayoutWithContent<CAstWhitespace>(list, content());
    case Names::TenmKind::NewLine:
        return LayoutWithContent<CAstNewLine>(list, content());
    case Names::TenmKind::Indent:
        return LayoutWithContent<CAstIndent>(list, content());
    case Names::TenmKind::Command:
        return LeafWithContent<CAstCommand>(list, content());
    case Names::TenmKind::Class:
        if (bOpen) {
            const Text name = fragment.GetParam(1, true);
            const Text type = fragment.GetParam(3, true);
            const Text extends = fragment.GetParam(11, false).CopyOrDefault(L"");
            const Text implements = fragment.GetParam(12, false).CopyOrDefault(L"");
            const Text begin = FragmentText(fragment.strBeginText);
            auto& node = list.AddNew<CAstClass>(name, type);
            node.SetContent(content());
            node.SetExtends(extends);
            node.SetImplements(implements);
            node.SetGroupBegin(begin);
            node.SetFullName(namespaceManager.ResolveFullName(name));
            return node;
        }
        if (bClose)
            return CloseGroup<CAstClass>(parent, fragment);
        break;
    case Names::TenmKind::MemberModifier:
        return LeafWithContent<CAstAccessModifier>(list, content());
    case Names::TenmKind::Variable: {
        const Text name = fragment.GetParam(1, true);
        const Text variableEnd = fragment.GetParam(10, true);
        auto& node = list.AddNew<CAstVariable>(name);
        node.SetContent(content());
        node.SetVariableEnd(variableEnd);
        return node;
    }
    case Names::TenmKind::FunctionInterface: {
        const Text name = fragment.GetParam(1, true);
        const Text parameters = fragment.GetParam(8, true);
        auto& node = list.AddNew<CAstFunction>(name, false);
        node.SetInterface(true);
        node.SetContent(content());
        node.SetParameters(parameters);
        return node;
    }
    case Names::TenmKind::Function:
        if (bOpen) {
            const Text name = fragment.GetParam(1, true);
            const Text parameters = fragment.GetParam(8, true);
            const Text begin = FragmentText(fragment.strBeginText);
            auto& node = list.AddNew<CAstFunction>(name, false);
            node.SetContent(content());
            node.SetParameters(parameters);
            node.SetGroupBegin(begin);
            return node;
        }
        if (bClose)
            return CloseGroup<CAstFunction>(parent, fragment);
        break;
    case Names::TenmKind::Anchor:
        return LeafWithContent<CAstAnchor>(list, content());
    case Names::TenmKind::BlockCommand:
        if (bClose)
            return CloseGroup<CAstBlockCommand>(parent, fragment);
        if (!bOpen)
            break;
        // An opening block command is built as one with no content.
        [[fallthrough]];
    case Names::TenmKind::BlockCommandNoContent: {
        const Text begin = FragmentText(fragment.strBeginText);
        auto& node = list.AddNew<CAstBlockCommand>();
        node.SetContent(content());
        node.SetGroupBegin(begin);
        return node;
    }
    case Names::TenmKind::AnnotationsMark:
        return list.AddNew<CAstAnnotationsOriginalLocation>();
    case Names::TenmKind::AnnotationGroup:
        if (bOpen) {
            auto& node = list.AddNew<CAstAnnotations>(CAstAnnotations::AnnotationsRaw);
            node.SetGroupBegin(content());
            return node;
        }
        if (bClose) {
            auto& node = parent.GetAs<CAstAnnotations>();
            node.SetGroupEnd(content());
            return node;
        }
        break;
    case Names::TenmKind::Annotation:
        if (bOpen) {
            const Text name = content();
            auto& node = list.AddNew<CAstAnnotation>(name);
            node.SetFullName(namespaceManager.ResolveFullName(name));
            return node;
        }
        if (bClose) {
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
        break;
    case Names::TenmKind::ParamArray:
        if (bOpen) {
            auto& node = list.AddNew<CAstAnnotationArray>();
            node.SetGroupBegin(content());
            return node;
        }
        if (bClose) {
            auto& node = parent.GetAs<CAstAnnotationArray>();
            node.SetGroupEnd(content());
            return node;
        }
        break;
    case Names::TenmKind::SingleValue: {
        const Text encapsuler = fragment.GetParam(5, true);
        const Text value = fragment.GetParam(6, true);
        auto& node = list.AddNew<CAstAnnotationValue>(value);
        node.SetEncapsuler(encapsuler);
        return node;
    }
    case Names::TenmKind::AnnotationText:
        return LeafWithContent<CAstAnnotationText>(list, content());
    case Names::TenmKind::KeyValue:
        if (bOpen) {
            const Text divider = fragment.GetParam(4, true);
            return list.AddNew<CAstAnnotationKeyValue>(Text(), divider);
        }
        if (bClose)
            return parent.GetAs<CAstAnnotationKeyValue>();
        break;
    case Names::TenmKind::Key: {
        const Text encapsuler = fragment.GetParam(5, true);
        const Text key = fragment.GetParam(6, true);
        auto& node = parent.GetAs<CAstAnnotationKeyValue>();
        node.SetName(key);
        node.SetEncapsuler(encapsuler);
        return node;
    }
    case Names::TenmKind::NamespaceAlias: {
        const Text ns = fragment.GetParam(1, true);
        const Text alias = fragment.GetParam(2, true);
        auto& node = list.AddNew<CAstNamespaceAlias>(ns, alias);
        node.SetContent(content());
        return node;
    }
    case Names::TenmKind::NamespaceCurrent: {
        const Text ns = fragment.GetParam(1, true);
        auto& node = list.AddNew<CAstNamespaceCurrent>(ns);
        node.SetContent(content());
        return node;
    }
    case Names::TenmKind::Traits: {
        const Text traits = fragment.GetParam(1, true);
        auto& node = list.AddNew<CAstTrait>(traits);
        node.SetContent(content());
        return node;
    }
    default:
        break;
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
