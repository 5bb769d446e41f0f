#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttocode.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

#include <qnCore/qnString/stringconversions.h>

namespace ProgramParser2 {

namespace {

void AppendUtf8(String::CSmartString<char>& output, const String::CSmartString<wchar_t>& text)
{
    if (text.IsEmpty())
        return;
    output += String::ConvertToNarrow(text, "UTF-8");
}

} // namespace

String::CSmartString<char> ConvertAstToCode(const CAst& ast) { return ConvertAstToCode(ast.GetRoot()); }

String::CSmartString<char> ConvertAstToCode(const CAstElement& root)
{
    String::CSmartString<char> output;
    ConvertElementToCode(output, root);
    return output;
}

bool ConvertElementToCode(String::CSmartString<char>& output, const CAstElement& element)
{
    AppendUtf8(output, element.GetCodeBeforeChilds());
    if (element.HasChilds())
        ConvertHierarchyElementToCode(output, element.GetAs<CAstHierachyElement>());
    AppendUtf8(output, element.GetCodeAfterChilds());
    return true;
}

bool ConvertHierarchyElementToCode(String::CSmartString<char>& output,
                                   const CAstHierachyElement& element)
{
    const String::CSmartString<wchar_t> separator = element.GetChildsSeparator();
    const auto& children = element.GetChilds();
    for (auto it = children.begin(); it != children.end(); ++it) {
        const CAstElement& child = **it;
        ConvertElementToCode(output, child);
        if (!child.IsWhitespaceElement() && std::next(it) != children.end())
            AppendUtf8(output, separator);
    }
    return true;
}

} // namespace ProgramParser2
