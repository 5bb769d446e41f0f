#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdatercomputeprogrammingmarks.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotation.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationarray.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationkeyvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotations.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationvalue.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astclass.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astfunction.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacealias.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnamespacecurrent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astvariable.h>

#include <cwctype>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

bool IsPresent(const Text& text) { return !text.IsNullOrEmpty(); }

Text ModifierPrefix(const CAstElement& element)
{
    const Text modifier = element.GetMemberAccessModifier();
    return IsPresent(modifier) ? modifier + L" " : Text();
}

// Digits only, or a number with a sign or a decimal point (-1, +2, 1.5): written unquoted, so
// a regenerated annotation keeps its numbers numbers.
bool IsUnquotedNumber(const Text& value)
{
    const wchar_t* p = value.c_str();
    if (*p == L'-' || *p == L'+')
        ++p;
    bool bDigit = false;
    bool bPoint = false;
    for (; *p != 0; ++p) {
        if (std::iswdigit(*p)) {
            bDigit = true;
        } else if (*p == L'.' && !bPoint) {
            bPoint = true;
        } else {
            return false;
        }
    }
    return bDigit;
}

bool WritesUnquoted(const Text& value)
{
    return value.IsEmpty() || IsUnquotedNumber(value) || value == L"true" || value == L"false";
}

} // namespace

bool CAstUpdaterComputeProgrammingMarks::Skips(const CAstElement& element, const Text& test) const
{
    return IsPresent(test) && !element.IsModified() && m_bModifiedElementsOnly;
}

int CAstUpdaterComputeProgrammingMarks::ProceedElement(CAstHierachyElement&, CAstElement& element,
                                                       TPosition)
{
    const Text kind = element.GetElementType();
    if (kind == AstNames::kClass) {
        auto& node = element.GetAs<CAstClass>();
        if (Skips(node, node.GetGroupBegin()))
            return UpdaterContinue;
        node.SetGroupBegin(Text(L"{"));
        node.SetGroupEnd(Text(L"}"));
        Text content = node.GetType() + L" " + node.GetName();
        if (IsPresent(node.GetExtends()))
            content += L" extends " + node.GetExtends();
        if (IsPresent(node.GetImplements()))
            content += L" implements " + node.GetImplements();
        node.SetContent(content);
    } else if (kind == AstNames::kFunction) {
        auto& node = element.GetAs<CAstFunction>();
        if (Skips(node, node.GetGroupBegin()))
            return UpdaterContinue;
        if (!IsPresent(node.GetContent())) {
            node.SetContent(ModifierPrefix(node) + L"function " + node.GetName() + L"(" +
                            node.GetParameters() + L")");
        }
        if (!node.IsInterface()) {
            node.SetGroupBegin(Text(L"{"));
            node.SetGroupEnd(Text(L"}"));
        } else {
            node.SetGroupBegin(Text());
            node.SetGroupEnd(Text());
            if (!node.GetContent().EndsWith(L";"))
                node.AppendContent(Text(L";"));
        }
    } else if (kind == AstNames::kVariable) {
        auto& node = element.GetAs<CAstVariable>();
        if (Skips(node, node.GetContent()))
            return UpdaterContinue;
        if (!IsPresent(node.GetVariableEnd()))
            node.SetVariableEnd(Text(L";"));
        node.SetContent(ModifierPrefix(node) + L"$" + node.GetName() + node.GetVariableEnd());
    } else if (kind == AstNames::kNamespaceCurrent) {
        auto& node = element.GetAs<CAstNamespaceCurrent>();
        if (Skips(node, node.GetContent()))
            return UpdaterContinue;
        node.SetContent(L"namespace " + node.GetNamespaceValue() + L";");
    } else if (kind == AstNames::kNamespaceAlias) {
        auto& node = element.GetAs<CAstNamespaceAlias>();
        if (Skips(node, node.GetContent()))
            return UpdaterContinue;
        node.SetContent(L"use " + node.GetNamespaceValue() + L" AS " + node.GetAlias() + L";");
    } else if (kind == AstNames::kComment) {
        auto& node = element.GetAs<CAstComment>();
        if (Skips(node, node.GetCommentStart()))
            return UpdaterContinue;
        const Text content = node.GetContent();
        if (content.Find(L'\n') >= 0 || content.Find(L'\r') >= 0) {
            node.SetCommentStart(Text(L"/*"));
            node.SetCommentEnd(Text(L"*/"));
        } else {
            node.SetCommentStart(Text(L"//"));
            node.SetCommentEnd(Text());
        }
    } else if (kind == AstNames::kAnnotations || kind == AstNames::kAnnotationsRaw ||
               kind == AstNames::kAnnotationsStandalone) {
        auto& node = element.GetAs<CAstAnnotations>();
        if (Skips(node, node.GetGroupBegin()))
            return UpdaterContinue;
        node.SetGroupBegin(Text(L"/**"));
        node.SetGroupEnd(Text(L" */"));
    } else if (kind == AstNames::kAnnotation) {
        auto& node = element.GetAs<CAstAnnotation>();
        if (Skips(node, node.GetGroupBegin()))
            return UpdaterContinue;
        node.SetContent(L"@" + node.GetName());
        const bool bHasParameters = node.GetChildCount() > 0;
        node.SetGroupBegin(Text(bHasParameters ? L"(" : L""));
        node.SetGroupEnd(Text(bHasParameters ? L")" : L""));
    } else if (kind == AstNames::kAnnotationArray) {
        auto& node = element.GetAs<CAstAnnotationArray>();
        if (Skips(node, node.GetGroupBegin()))
            return UpdaterContinue;
        node.SetGroupBegin(Text(L"{"));
        node.SetGroupEnd(Text(L"}"));
    } else if (kind == AstNames::kAnnotationKeyValue) {
        auto& node = element.GetAs<CAstAnnotationKeyValue>();
        if (Skips(node, node.GetEncapsuler()))
            return UpdaterContinue;
        if (node.GetName().Find(L' ') >= 0)
            node.SetEncapsuler(Text(L"\""));
        if (node.GetDivider() == L"")
            node.SetDivider(Text(L"="));
    } else if (kind == AstNames::kAnnotationValue) {
        auto& node = element.GetAs<CAstAnnotationValue>();
        if (Skips(node, node.GetEncapsuler()))
            return UpdaterContinue;
        const Text encapsuler = node.GetEncapsuler();
        if (WritesUnquoted(node.GetValue()))
            node.SetEncapsuler(Text());
        else if (encapsuler != L"'" && encapsuler != L"\"")
            node.SetEncapsuler(Text(L"\""));
    }
    return UpdaterContinue;
}

bool ComputeProgrammingMarks(CAstHierachyElement& root, bool bModifiedElementsOnly)
{
    CAstUpdaterComputeProgrammingMarks pass(bModifiedElementsOnly);
    return pass.ProceedHierarchyElementChilds(root);
}

bool ComputeProgrammingMarks(CAst& ast, bool bModifiedElementsOnly)
{
    return ComputeProgrammingMarks(ast.GetRoot(), bModifiedElementsOnly);
}

} // namespace ProgramParser2
