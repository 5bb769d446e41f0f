// The flat statement and layout nodes.
#include <qnLibraries/qnProgramParser2/ast/astBase/astanchor.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcomment.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astcustomcodeblock.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astemptystatement.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astindent.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astlayoutelement.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnewline.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astsystemmark.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astunknowncommand.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astwhitespace.h>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

} // namespace

// CAstSystemMark

CAstSystemMark::CAstSystemMark() : CAstElement(Text()) {}
Text CAstSystemMark::GetElementType() const { return Text(AstNames::kSystemMark); }
CAstElementBase* CAstSystemMark::Clone() const { return new CAstSystemMark(*this); }
int CAstSystemMark::GetHashCalculateMethod() const { return 2; }

// CAstUnknownCommand

CAstUnknownCommand::CAstUnknownCommand() : CAstElement(Text()) {}
Text CAstUnknownCommand::GetElementType() const { return Text(AstNames::kUnknown); }
CAstElementBase* CAstUnknownCommand::Clone() const { return new CAstUnknownCommand(*this); }
int CAstUnknownCommand::GetHashCalculateMethod() const { return 2; }

// CAstEmptyStatement

CAstEmptyStatement::CAstEmptyStatement() : CAstElement(Text()) {}
Text CAstEmptyStatement::GetElementType() const { return Text(AstNames::kEmptyStatement); }
CAstElementBase* CAstEmptyStatement::Clone() const { return new CAstEmptyStatement(*this); }
int CAstEmptyStatement::GetHashCalculateMethod() const { return 2; }

// CAstCustomCodeBlock

CAstCustomCodeBlock::CAstCustomCodeBlock() : CAstElement(Text()) {}
Text CAstCustomCodeBlock::GetElementType() const { return Text(AstNames::kCodeBlock); }
CAstElementBase* CAstCustomCodeBlock::Clone() const { return new CAstCustomCodeBlock(*this); }
int CAstCustomCodeBlock::GetHashCalculateMethod() const { return 2; }

// CAstLayoutElement

CAstLayoutElement::CAstLayoutElement(const Text& text) : CAstElement(Text()) { SetContent(text); }
int CAstLayoutElement::GetSeparatorAfterPolicy(bool) const { return 0; }
bool CAstLayoutElement::IsWhitespaceElement() const { return true; }
bool CAstLayoutElement::IsHashable() const { return false; }

// CAstWhitespace

Text CAstWhitespace::GetElementType() const { return Text(AstNames::kWhiteSpace); }
CAstElementBase* CAstWhitespace::Clone() const { return new CAstWhitespace(*this); }

// CAstNewLine

Text CAstNewLine::GetElementType() const { return Text(AstNames::kNewLine); }
CAstElementBase* CAstNewLine::Clone() const { return new CAstNewLine(*this); }

// CAstIndent

Text CAstIndent::GetElementType() const { return Text(AstNames::kIndent); }
CAstElementBase* CAstIndent::Clone() const { return new CAstIndent(*this); }

// CAstCommand

CAstCommand::CAstCommand() : CAstElement(Text()) {}
Text CAstCommand::GetElementType() const { return Text(AstNames::kCommand); }
CAstElementBase* CAstCommand::Clone() const { return new CAstCommand(*this); }

// CAstAnchor

CAstAnchor::CAstAnchor() : CAstElement(Text()) {}
Text CAstAnchor::GetElementType() const { return Text(AstNames::kAnchor); }
CAstElementBase* CAstAnchor::Clone() const { return new CAstAnchor(*this); }

// CAstComment

CAstComment::CAstComment() : CAstElement(Text()) {}
Text CAstComment::GetElementType() const { return Text(AstNames::kComment); }
CAstElementBase* CAstComment::Clone() const { return new CAstComment(*this); }

void CAstComment::RegisterProperties(Quenta::Containers2::PropertyBuilder& builder)
{
    CAstElement::RegisterProperties(builder);
    builder.Add(m_commentStart, AstNames::kPropCommentStart);
    builder.Add(m_commentEnd, AstNames::kPropCommentEnd);
}

Text CAstComment::GetCodeBeforeChilds() const { return m_commentStart.Get() + GetContent(); }
// The closing mark ends the comment; content-after is not written.
Text CAstComment::GetCodeAfterChilds() const { return m_commentEnd.Get(); }
bool CAstComment::IsHashable() const { return false; }

} // namespace ProgramParser2

#include <qnLibraries/qnProgramParser2/ast/astBase/astnull.h>

namespace ProgramParser2 {

// CAstNull

const CAstNull& CAstNull::Instance()
{
    static const CAstNull instance;
    return instance;
}

CAstNull::CAstNull() : CAstElement(String::CSmartString<wchar_t>()) {}

String::CSmartString<wchar_t> CAstNull::GetElementType() const
{
    return String::CSmartString<wchar_t>(AstNames::kNull);
}

CAstElementBase* CAstNull::Clone() const { return new CAstNull(*this); }

} // namespace ProgramParser2
