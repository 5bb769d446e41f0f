#include <qnLibraries/qnProgramParser2/ast/astBase/astroot.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>

namespace ProgramParser2 {

CAstRoot::CAstRoot() : CAstHierachyElement(String::CSmartString<wchar_t>()) {}

String::CSmartString<wchar_t> CAstRoot::GetElementType() const
{
    return String::CSmartString<wchar_t>(AstNames::kAst);
}

CAstElementBase* CAstRoot::Clone() const { return new CAstRoot(*this); }

// The first statement of a file starts where the file starts.
int CAstRoot::GetFirstInGroupSeparatorPolicy(bool) const { return 0; }

} // namespace ProgramParser2
