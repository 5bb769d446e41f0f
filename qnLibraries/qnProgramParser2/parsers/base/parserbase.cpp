/*
 * Holds the scanning rules shared by the language parsers: whitespace, comments, strings,
 * brackets, values, inheritance lists and command blocks. Each method tries its rule at the
 * cursor, moves past what it takes and, when asked, reports it through NotifyFragment. Larger
 * rules call smaller ones silently and then report or return the whole stretch between a saved
 * start and the cursor. Derived parsers supply the hooks, whose defaults here return false for
 * "not handled". A false result from a value rule can mean that nothing was consumed, so a loop
 * over such rules must make its own progress.
 */
#include <qnLibraries/qnProgramParser2/parsers/base/parserbase.h>

#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/iparsernotifier.h>
#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/parserfragmentnames.h>

#include <qnCore/qnCommon/exception.h>

#include <cstring>
#include <string>

namespace ProgramParser2
{

namespace Names = ParserFragmentNames;

namespace
{

const int kMaxNestingDepth = 256;

} // namespace

// Throws before counting, because C++ runs no destructor for an object whose constructor failed
// and the level would not be given back. Depths 0 to 255 are accepted, so the 257th nested block
// fails.
CParserBase::CDepthGuard::CDepthGuard(CParserBase& parser, const CCodeParserContext& context)
    : m_nDepth(parser.m_nBlockDepth)
{
    if (m_nDepth >= kMaxNestingDepth) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     "Program parser error, blocks nested deeper than %d levels. %ts",
                     kMaxNestingDepth, context.GetLocationText().c_str()));
    }
    ++m_nDepth;
}

CParserBase::CParserBase(IParserNotifier* pNotifier) : m_pNotifier(pNotifier) {}

bool CParserBase::ProceedFileHeader(CParserContext&)
{
    return false;
}
// False makes ProceedComment report the text as an ordinary comment.
bool CParserBase::ProceedDocBlockAnnotations(CCodeParserContext&, bool)
{
    return false;
}
// False lets ProceedValue go on to its general rules for quotes, comments, brackets and plain
// words.
bool CParserBase::ProceedSpecialLanguageValues(CCodeParserContext&, bool)
{
    return false;
}
// False tells ProceedBlockCommand that no closing brace was found, so it closes the block with
// empty text.
bool CParserBase::ProceedBlockBody(CCodeParserContext&, const char*, const char*)
{
    return false;
}

bool CParserBase::IsOneOfWords(const Text& word, const char* const* ppszList)
{
    // The list has no length; it must end with a null pointer.
    for (; *ppszList != nullptr; ++ppszList) {
        if (word == *ppszList)
            return true;
    }
    return false;
}

void CParserBase::ProceedBlockCommand(CCodeParserContext& context, const char* pszType,
                                      const char* pszNoContentType, const Text& leadText,
                                      const TmapParserParams& params)
{
    // Blocks nest through ProceedBlockBody, so this is the place where their depth is limited.
    CDepthGuard guard(*this, context);
    // The header starts after the lead text and takes in the whitespace and comments before the
    // brace. For "if (a) {" the lead text is "if (a)" and the header " {"; together they give back
    // the source.
    const char* pMark = context.GetPosition();
    ProceedWhitespacesAndComments(context, false);
    if (context.IsChar('{', true)) {
        const Text header = context.GetFromMarkToCurrent(pMark);
        NotifyFragment(stParserFragmentInfo::HierarchyOpen, pszType, leadText + header, leadText,
                       header, Text(), &params);
        const bool bClosed = ProceedBlockBody(context, "}", pszType);
        // A block the text never closed writes back without an invented "}".
        const Text closing = bClosed ? Text("}") : Text();
        NotifyFragment(stParserFragmentInfo::HierarchyClose, pszType, closing, Text(), Text(),
                       closing, nullptr);
    } else if (context.IsChar(';', true)) {
        NotifyFragment(stParserFragmentInfo::HierarchyLeaf, pszNoContentType,
                       leadText + context.GetFromMarkToCurrent(pMark), &params);
    } else {
        // A body without braces: the header is just the whitespace and comments passed, the body
        // is read with a null end mark, and the closing fragment is empty.
        const Text header = context.GetFromMarkToCurrent(pMark);
        NotifyFragment(stParserFragmentInfo::HierarchyOpen, pszType, leadText + header, leadText,
                       header, Text(), &params);
        ProceedBlockBody(context, nullptr, pszType);
        NotifyFragment(stParserFragmentInfo::HierarchyClose, pszType, Text(), Text(), Text(),
                       Text(), nullptr);
    }
}

void CParserBase::ProceedControlBlock(CCodeParserContext& context, const char* pStart,
                                      const Text& keyword)
{
    TmapParserParams params;
    params[1].SetNarrow(keyword);
    const char* pAfterKeyword = context.GetPosition();
    ProceedWhitespacesAndComments(context, false);
    // The condition is stored with its brackets, "(x)" for "while (x)". Without one the cursor
    // returns to the end of the keyword, so the whitespace in "else {" falls into the block's
    // header and not into its lead text.
    if (context.IsChar('(', false))
        params[8].SetNarrow(GetSingleValueText(context));
    else
        context.MoveTo(pAfterKeyword);
    ProceedBlockCommand(context, Names::kBlockCommand, Names::kBlockCommandNoContent,
                        context.GetFromMarkToCurrent(pStart), params);
}

void CParserBase::ProceedInheritedTypeName(CCodeParserContext& context)
{
    context.GetIdentifier(true);
}

void CParserBase::ProceedInheritanceLists(CCodeParserContext& context, TmapParserParams& params)
{
    // The end of the last list read. Whitespace and comments passed while looking for another
    // keyword are given back at the end by moving here.
    const char* pAfter = context.GetPosition();
    for (;;) {
        ProceedWhitespacesAndComments(context, false);
        // Only peeks at the word, since it may belong to whatever follows the lists; it is
        // consumed once it proves to be a keyword.
        const Text word = context.GetIdentifier(false);
        if (word != "extends" && word != "implements")
            break;
        context.Move(word.GetLength());
        ProceedWhitespacesAndComments(context, false);
        const char* pListStart = context.GetPosition();
        const char* pLast = pListStart;
        for (;;) {
            ProceedWhitespacesAndComments(context, false);
            ProceedInheritedTypeName(context);
            // Taken before the whitespace that may precede a comma, so that the list text ends
            // with its last name.
            pLast = context.GetPosition();
            ProceedWhitespacesAndComments(context, false);
            if (!context.IsChar(',', true))
                break;
        }
        context.MoveTo(pLast);
        // Parameter 11 holds the "extends" list and 12 the "implements" list, as written. "extends
        // A implements B, C {" gives "A" and "B, C" and leaves the cursor right after "C". A
        // repeated keyword overwrites its earlier list.
        params[word == "extends" ? 11 : 12].SetNarrow(context.GetFromMarkToMark(pListStart, pLast));
        pAfter = pLast;
    }
    context.MoveTo(pAfter);
}

// The four values are the whole text, the content, the opening text and the closing text, in that
// order. The fragment and the parameters it points to are valid during the call, so a receiver
// must copy what it wants to keep.
void CParserBase::NotifyFragment(std::uint32_t nMode, const char* pszType, const Text& value1,
                                 const Text& value2, const Text& value3, const Text& value4,
                                 const TmapParserParams* pParams)
{
    if (m_pNotifier == nullptr)
        return;
    stParserFragmentInfo fragment;
    fragment.nHierarchyAction = static_cast<std::int32_t>(nMode);
    fragment.strKind = Text(pszType);
    fragment.strWholeText.SetNarrow(value1);
    fragment.strContent.SetNarrow(value2);
    fragment.strBeginText.SetNarrow(value3);
    fragment.strEndText.SetNarrow(value4);
    fragment.pParams = pParams;
    m_pNotifier->Notify(fragment);
}

void CParserBase::NotifyFragment(std::uint32_t nMode, const char* pszType, const Text& text,
                                 const TmapParserParams* pParams)
{
    // A parser without a notifier still scans and moves the cursor; it just reports nothing.
    if (m_pNotifier == nullptr)
        return;
    stParserFragmentInfo fragment;
    fragment.nHierarchyAction = static_cast<std::int32_t>(nMode);
    fragment.strKind = Text(pszType);
    fragment.strWholeText.SetNarrow(text);
    // This short form serves fragments without delimiters: whole text and content are the same,
    // and the opening and closing texts stay empty.
    fragment.strContent.SetNarrow(text);
    fragment.pParams = pParams;
    m_pNotifier->Notify(fragment);
}

bool CParserBase::ProceedSystemMark(CCodeParserContext& context, const char* pszMark, bool bNotify)
{
    const char* pStart = context.GetPosition();
    if (!context.IsString(pszMark, true))
        return false;
    if (bNotify)
        NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kSystemMark,
                       context.GetFromMarkToCurrent(pStart), nullptr);
    return true;
}

bool CParserBase::ProceedNewLines(CCodeParserContext& context, bool bNotify)
{
    bool bPassed = false;
    // Start of the break being collected. It moves forward whenever a finished break is reported,
    // so "\r\n\r\n" comes out as two fragments of two characters.
    const char* pMark = context.GetPosition();
    char cPrevious = 0;
    while (context.HasMore() && (context.GetCurrent() == '\r' || context.GetCurrent() == '\n')) {
        const char c = context.GetCurrent();
        // "\r\n" is one break; "\n\n", "\r\r" and "\n\r" are two.
        if (cPrevious != 0 && (c == cPrevious || (c == '\r' && cPrevious == '\n'))) {
            if (bNotify)
                NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kNewLine,
                               context.GetFromMarkToCurrent(pMark), nullptr);
            pMark = context.GetPosition();
        }
        cPrevious = c;
        bPassed = true;
        context.Move(1);
    }
    // The loop reports a break when the next one begins, so the last break is still pending here.
    if (bPassed && bNotify && pMark != context.GetPosition())
        NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kNewLine,
                       context.GetFromMarkToCurrent(pMark), nullptr);
    return bPassed;
}

bool CParserBase::ProceedWhitespaces(CCodeParserContext& context, bool bNotify)
{
    while (context.HasMore()) {
        // Each round takes the line breaks and then the whitespace behind them, which is called an
        // indent if a break came directly before it. "\n\n  x" gives two breaks and one indent. A
        // round that finds no whitespace after the breaks ends the loop.
        const bool bAfterBreak = ProceedNewLines(context, bNotify);
        const char* pStart = context.GetPosition();
        context.SkipWhitespacesAndMove(true);
        if (context.GetPosition() == pStart)
            break;
        if (bNotify)
            NotifyFragment(stParserFragmentInfo::HierarchyLeaf,
                           bAfterBreak ? Names::kIndent : Names::kWhitespace,
                           context.GetFromMarkToCurrent(pStart), nullptr);
    }
    return true;
}

bool CParserBase::IsBlockCommentStart(CCodeParserContext& context) const
{
    // A null or empty mark means that block comments do not exist in this context.
    const char* pszMark = context.GetBlockCommentStartMark();
    return pszMark != nullptr && *pszMark != 0 && context.IsString(pszMark, false);
}

bool CParserBase::ProceedComment(CCodeParserContext& context, bool bNotify)
{
    const char* pStart = context.GetPosition();
    Text opening;
    Text closing;
    const char* pContentEnd = nullptr;
    // The copy runs ahead to find the end, while the original cursor stays at the start and keeps
    // answering questions about the marks there.
    CCodeParserContext probe(context);
    const int nLineMark = context.GetLineCommentMarkLengthAtCurrent();
    if (nLineMark > 0) {
        opening = Text(pStart, nLineMark);
        probe.Move(nLineMark);
        // Stops before the line break, which is not part of the comment and is left for
        // ProceedNewLines.
        probe.MoveBeforeEndOfLine(0);
        pContentEnd = probe.GetPosition();
    } else if (IsBlockCommentStart(context)) {
        const char* pszStartMark = context.GetBlockCommentStartMark();
        const char* pszEndMark = context.GetBlockCommentEndMark();
        probe.Move(static_cast<int>(std::strlen(pszStartMark)));
        probe.MoveToString(pszEndMark);
        pContentEnd = probe.GetPosition();
        probe.Move(static_cast<int>(std::strlen(pszEndMark)));
        opening = Text(pszStartMark);
        closing = Text(pszEndMark);
    } else {
        return false;
    }
    const char* pEnd = probe.GetPosition();
    // The comment's own context starts where the text does, so that a doc block's failure
    // names the line of the file; the cursor stays on the comment until it is read.
    CCodeParserContext comment(context.GetBegin(), pEnd);
    comment.MoveTo(pStart);
    const bool bAnnotations = ProceedDocBlockAnnotations(comment, bNotify);
    // Moves to the end found above, however far the annotation reader got in its own context.
    context.MoveTo(pEnd);
    // When annotations were read they have been handled by the hook, and reporting the comment too
    // would duplicate its text.
    if (bAnnotations || !bNotify)
        return true;
    const char* pContentStart = pStart + opening.GetLength();
    NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kComment,
                   context.GetFromMarkToCurrent(pStart),
                   Text(pContentStart, static_cast<int>(pContentEnd - pContentStart)), opening,
                   closing, nullptr);
    return true;
}

bool CParserBase::ProceedWhitespacesAndComments(CCodeParserContext& context, bool bNotify)
{
    ProceedWhitespaces(context, bNotify);
    // Comments can follow one another with whitespace between them, so both are retried until
    // something else stands at the cursor.
    while (ProceedComment(context, bNotify))
        ProceedWhitespaces(context, bNotify);
    return true;
}

bool CParserBase::ProceedString(CCodeParserContext& context, bool bNotify)
{
    const char* pStart = context.GetPosition();
    // Saved before the next test moves past it: only the same character can close the string, and
    // other quote characters inside are content.
    const char quote = context.GetCurrent();
    if (!context.IsOneOfChars(context.GetQuoteChars(), true))
        return false;
    const char escape = context.GetEscapeChar();
    bool bEscaped = false;
    bool bClosed = false;
    while (context.HasMore()) {
        const char c = context.GetChar(true);
        // Toggling makes a doubled escape cancel itself. In 'a\\' the flag goes on and off again,
        // so the quote closes the string; in 'a\'b' it is still on at the inner quote, which is
        // then read as content. A zero escape character switches this off.
        if (escape != 0 && c == escape) {
            bEscaped = !bEscaped;
        } else if (c == quote && !bEscaped) {
            bClosed = true;
            break;
        } else {
            bEscaped = false;
        }
    }
    if (bNotify) {
        const char* pEnd = context.GetPosition();
        // A string that runs to the end of the text has no closing quote to cut off, so its
        // content reaches up to the end.
        const char* pContentEnd = bClosed ? pEnd - 1 : pEnd;
        NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kString,
                       context.GetFromMarkToCurrent(pStart),
                       Text(pStart + 1, static_cast<int>(pContentEnd - (pStart + 1))),
                       Text(pStart, 1), Text(pEnd - 1, 1), nullptr);
    }
    return true;
}

bool CParserBase::ProceedBlock(CCodeParserContext& context, bool bNotify)
{
    if (!context.HasMore())
        return false;
    const char c = context.GetCurrent();
    char open = 0;
    char close = 0;
    // A zero bracket character stands for a kind this context does not have, and must not match a
    // zero at the cursor.
    if (context.GetParenthesisOpen() != 0 && c == context.GetParenthesisOpen()) {
        open = c;
        close = context.GetParenthesisClose();
    } else if (context.GetCurlyOpen() != 0 && c == context.GetCurlyOpen()) {
        open = c;
        close = context.GetCurlyClose();
    } else if (context.GetAngleOpen() != 0 && c == context.GetAngleOpen()) {
        open = c;
        close = context.GetAngleClose();
    } else {
        return false;
    }
    const char* pStart = context.GetPosition();
    context.Move(1);
    // Nesting is counted in a loop, not by recursion, so deep brackets need no stack. "((a))"
    // counts 1, 2, 1, 0. Only brackets of the opening kind are counted; other kinds pass as
    // ordinary characters.
    int nDepth = 1;
    bool bClosed = false;
    while (context.HasMore()) {
        const char b = context.GetCurrent();
        // Strings and comments are skipped whole so that a bracket inside them, as in (a, ")"),
        // does not change the count.
        if (context.IsOneOfChars(context.GetQuoteChars(), false)) {
            ProceedString(context, false);
        } else if (context.GetLineCommentMarkLengthAtCurrent() > 0 ||
                   IsBlockCommentStart(context)) {
            ProceedComment(context, false);
        } else if (b == open) {
            ++nDepth;
            context.Move(1);
        } else if (b == close) {
            context.Move(1);
            if (--nDepth == 0) {
                bClosed = true;
                break;
            }
        } else {
            context.Move(1);
        }
    }
    if (bNotify) {
        const char* pEnd = context.GetPosition();
        const char* pInnerEnd = bClosed ? pEnd - 1 : pEnd;
        NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kValue,
                       context.GetFromMarkToCurrent(pStart),
                       Text(pStart + 1, static_cast<int>(pInnerEnd - (pStart + 1))),
                       Text(pStart, 1), Text(pEnd - 1, 1), nullptr);
    }
    return true;
}

bool CParserBase::ProceedPlainValue(CCodeParserContext& context, bool bNotify,
                                    const char* pszExtraTerminators)
{
    const char* pStart = context.GetPosition();
    // An opening parenthesis or angle bracket ends a plain value, so "foo(1)" gives "foo" here and
    // "(1)" on the next call. An opening curly bracket is not tested for by itself and ends the
    // value only if it is among the separators or extra terminators.
    while (context.HasMore()) {
        const char c = context.GetCurrent();
        if (context.IsWhitespaceChar(c) || context.IsOneOfChars(context.GetQuoteChars(), false) ||
            context.IsOneOfChars(context.GetSeparators(), false) ||
            context.GetLineCommentMarkLengthAtCurrent() > 0 || IsBlockCommentStart(context) ||
            (context.GetParenthesisOpen() != 0 && c == context.GetParenthesisOpen()) ||
            (context.GetAngleOpen() != 0 && c == context.GetAngleOpen()) ||
            context.IsOneOfChars(pszExtraTerminators, false))
            break;
        context.Move(1);
    }
    // Standing on a terminator right away gives false with the cursor unmoved, so a caller in a
    // loop has to step on.
    if (context.GetPosition() == pStart)
        return false;
    if (bNotify)
        NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kValue,
                       context.GetFromMarkToCurrent(pStart), nullptr);
    return true;
}

bool CParserBase::ProceedValue(CCodeParserContext& context, bool bNotify,
                               const char* pszExtraTerminators)
{
    if (!context.HasMore())
        return false;
    // Asked first, so that a derived parser can claim text that starts with a quote, a comment
    // mark or a bracket before the general rules see it.
    if (ProceedSpecialLanguageValues(context, bNotify))
        return true;
    if (context.IsOneOfChars(context.GetQuoteChars(), false))
        return ProceedString(context, bNotify);
    // A comment counts as a value here, which lets a caller collecting a longer text pass over it
    // in one step.
    if (context.GetLineCommentMarkLengthAtCurrent() > 0 || IsBlockCommentStart(context))
        return ProceedComment(context, bNotify);
    const char c = context.GetCurrent();
    if ((context.GetParenthesisOpen() != 0 && c == context.GetParenthesisOpen()) ||
        (context.GetCurlyOpen() != 0 && c == context.GetCurlyOpen()) ||
        (context.GetAngleOpen() != 0 && c == context.GetAngleOpen()))
        return ProceedBlock(context, bNotify);
    return ProceedPlainValue(context, bNotify, pszExtraTerminators);
}

bool CParserBase::ProceedValuesUntil(CCodeParserContext& context, const char* pszTerminators,
                                     bool bNotify)
{
    const char* pStart = context.GetPosition();
    while (context.HasMore()) {
        ProceedWhitespaces(context, false);
        // Terminators are looked for between values, so one inside a string or brackets does not
        // stop the run: with ";" as terminator, f(";") + x; is read up to the last semicolon.
        // Whitespace before the terminator stays in the text.
        if (!context.HasMore() || context.IsOneOfChars(pszTerminators, false))
            break;
        const char* pBefore = context.GetPosition();
        ProceedValue(context, false, pszTerminators);
        // A byte no value rule takes is part of the text.
        if (context.GetPosition() == pBefore)
            context.Move(1);
    }
    // Skipped whitespace counts as progress, so a run of blanks alone gives true.
    if (context.GetPosition() == pStart)
        return false;
    if (bNotify)
        NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kValue,
                       context.GetFromMarkToCurrent(pStart), nullptr);
    return true;
}

CParserBase::Text CParserBase::GetValueText(CCodeParserContext& context, const char* pszTerminators,
                                            const char* pszConsumeSet)
{
    const char* pStart = context.GetPosition();
    ProceedValuesUntil(context, pszTerminators, false);
    // Takes at most one terminator, and only if it is in the second set; it then belongs to the
    // returned text. With terminators ",;" and ";" to consume, "a;" returns "a;", while "a,"
    // returns "a" and leaves the comma.
    context.IsOneOfChars(pszConsumeSet, true);
    return context.GetFromMarkToCurrent(pStart);
}

CParserBase::Text CParserBase::GetSingleValueText(CCodeParserContext& context,
                                                  const char* pszExtraTerminators)
{
    const char* pStart = context.GetPosition();
    // The result is ignored on purpose of the returned text: when no value stands at the cursor,
    // the text is empty, which ProceedParam tests for.
    ProceedValue(context, false, pszExtraTerminators);
    return context.GetFromMarkToCurrent(pStart);
}

CParserBase::Text CParserBase::GetIdentifierWithGenerics(CCodeParserContext& context,
                                                         const char* pszExtraChars)
{
    const char* pStart = context.GetPosition();
    context.GetIdentifier(true, pszExtraChars);
    // Peeks before skipping, so whitespace after a name without generics stays unread. "Map <K,
    // V>" is returned whole with its inner blank, and several bracket groups in a row are all
    // taken.
    while (context.GetAngleOpen() != 0 && context.PeekNextCharOnLine() == context.GetAngleOpen()) {
        context.SkipWhitespacesAndMove(true);
        if (!ProceedValue(context, false))
            break;
    }
    return context.GetFromMarkToCurrent(pStart);
}

} // namespace ProgramParser2
