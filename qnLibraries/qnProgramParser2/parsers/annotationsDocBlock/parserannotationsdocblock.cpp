/*
 * Walks annotation text with a cursor and reports it as a tree of open, close and leaf fragments.
 * The PHP and Java readers find a group and call ProceedAnnotations for each "@"; that reads the
 * name and hands a parenthesised list to ProceedBlockOfParams, which calls ProceedParam for plain
 * items and itself or ProceedAnnotations for nested ones. A key's value goes back through
 * ProceedBlockOfParams, so every nesting passes its depth check. Each open fragment must get its
 * matching close, and the cursor must advance on every pass or the loops would not end.
 */
#include <qnLibraries/qnProgramParser2/parsers/annotationsDocBlock/parserannotationsdocblock.h>

#include <qnLibraries/qnProgramParser2/parsers/annotationsDocBlock/parserannotationsjava.h>
#include <qnLibraries/qnProgramParser2/parsers/annotationsDocBlock/parserannotationsphp.h>
#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/parserfragmentnames.h>

#include <qnCore/qnCommon/exception.h>

#include <cstring>

namespace ProgramParser2
{

namespace Names = ParserFragmentNames;

namespace
{

// Shared by brackets, nested annotations and the values of keys, since each of them enters
// ProceedBlockOfParams: "(a=1)" already uses two levels.
const int kMaxParamsDepth = 200;

// Quote and unquoted text of a value as written.
void SetQuoteParams(TmapParserParams& params, const CParserBase::Text& value)
{
    const int length = value.GetLength();
    const char first = length > 0 ? value.c_str()[0] : 0;
    // The length test keeps a lone quote character from serving as both ends. For 'abc' with its
    // quotes the length is 5, so parameter 5 gets the quote and parameter 6 the 3 characters from
    // offset 1. Text without matching quotes goes to parameter 6 whole.
    if (length >= 2 && (first == '"' || first == '\'') && value.c_str()[length - 1] == first) {
        params[5].SetNarrow(CParserBase::Text(value.c_str(), 1));
        params[6].SetNarrow(CParserBase::Text(value.c_str() + 1, length - 2));
    } else {
        params[5].SetNarrow(CParserBase::Text());
        params[6].SetNarrow(value);
    }
}

} // namespace

CParserAnnotationsDocBlock::CParserAnnotationsDocBlock(IParserNotifier* pNotifier,
                                                       std::uint32_t nFlags)
    : CParserAnnotationsBase(pNotifier), m_nFlags(nFlags)
{
}

void CParserAnnotationsDocBlock::Report(std::uint32_t nMode, const char* pszType, const Text& text,
                                        const TmapParserParams* pParams)
{
    if (IsNotify())
        NotifyFragment(nMode, pszType, text, pParams);
}

void CParserAnnotationsDocBlock::TakePart()
{
    // The order of the tests matters: the count goes down only when a limit is set and reporting
    // is on, so a silent pass uses up nothing. With 2 parts left, the first two calls leave 1 and
    // 0, and the third reaches -1 and throws.
    if (m_pnPartsLeft == nullptr || !IsNotify() || --*m_pnPartsLeft >= 0)
        return;
    // The line of the part is named by the caller, as for any failure of the parse.
    QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                 "Program parser error, doc blocks of more than %lld annotations, parameters "
                 "and words, the most a file of this size may hold",
                 static_cast<long long>(m_nParts)));
}

bool CParserAnnotationsDocBlock::ProceedAnnotations(CCodeParserContext& context)
{
    const char* pStart = context.GetPosition();
    // Without an "@" the cursor stays where it was and nothing is reported.
    if (!context.IsChar('@', true))
        return false;
    ProceedWhitespaces(context, false);
    const Text name = context.GetIdentifier(true);
    Report(stParserFragmentInfo::HierarchyOpen, Names::kAnnotation, name);
    TmapParserParams params;
    // Looks ahead without moving, so that whitespace after an annotation without parameters is
    // left for the caller to report.
    const char* pNext = context.SkipWhitespaces(false);
    if (pNext != nullptr && pNext < context.GetEnd() && *pNext == '(') {
        ProceedWhitespaces(context, false);
        ProceedBlockOfParams(context, '(', ')', 0);
        // Marks that parentheses were written, even empty ones: "@A()" has parameter 7, "@A" does
        // not.
        params[7].SetNarrow(Text("true"));
    }
    // The source text from the "@" on is known only now, which is why the parameters travel with
    // the closing fragment and not with the opening one.
    params[14].SetNarrow(context.GetFromMarkToCurrent(pStart));
    Report(stParserFragmentInfo::HierarchyClose, Names::kAnnotation, Text(), &params);
    return true;
}

bool CParserAnnotationsDocBlock::ProceedBlockOfParams(CCodeParserContext& context, char cOpening,
                                                      char cClosing, char cExtraTerminator)
{
    // A zero opening character means there is no bracket to consume; ProceedParam uses this form
    // to read the value of a key.
    if (cOpening != 0 && !context.IsChar(cOpening, true)) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     "Integrity error, passed block starts with another than required char "
                     "[%c] != [%c]. %ts",
                     cOpening, context.GetCurrent(), context.GetLocationText().c_str()));
    }
    if (m_nDepth >= kMaxParamsDepth) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     "Program parser error, annotation parameters nested deeper than %d "
                     "levels. %ts",
                     kMaxParamsDepth, context.GetLocationText().c_str()));
    }
    // Gives the level back on every way out, including an exception thrown further down, so the
    // parser object's count stays right.
    struct stDepthGuard {
        int& depth;
        explicit stDepthGuard(int& d) : depth(d) { ++depth; }
        ~stDepthGuard() { --depth; }
    } guard(m_nDepth);

    for (;;) {
        ProceedWhitespaces(context, false);
        // A block never closed ends with the text, as if it were closed.
        if (!context.HasMore())
            return true;
        // Taken before the closing character is looked for, so "()" and "(a)" use one part each
        // and "(a,)" uses two. In "(a=1)" the value is read by a nested call and takes a second
        // one.
        TakePart();
        // An empty block, or a trailing comma, holds no further item.
        if (cClosing != 0 && context.IsChar(cClosing, true))
            return true;
        const char c = context.GetCurrent();
        if (c == '@') {
            ProceedAnnotations(context);
        } else if (c == '(') {
            Report(stParserFragmentInfo::HierarchyOpen, Names::kParamGroup, Text("("));
            ProceedBlockOfParams(context, '(', ')', 0);
            Report(stParserFragmentInfo::HierarchyClose, Names::kParamGroup, Text(")"));
        } else if (c == '{') {
            Report(stParserFragmentInfo::HierarchyOpen, Names::kParamArray, Text("{"));
            ProceedBlockOfParams(context, '{', '}', 0);
            Report(stParserFragmentInfo::HierarchyClose, Names::kParamArray, Text("}"));
        } else {
            // The bracket characters go along so that an unquoted value stops in front of them and
            // leaves them for this loop.
            ProceedParam(context, cOpening, cClosing, cExtraTerminator);
        }
        ProceedWhitespaces(context, false);
        // With no closing character the block is a single item. The comma or bracket after it
        // belongs to the enclosing block and must stay unread.
        if (cClosing == 0)
            return true;
        if (context.IsChar(cClosing, true))
            return true;
        // The comma is optional: items separated by whitespace alone are read as separate
        // parameters.
        context.IsChar(',', true);
    }
}

bool CParserAnnotationsDocBlock::ProceedParam(CCodeParserContext& context, char cOpening,
                                              char cClosing, char cExtraTerminator)
{
    // At most three characters are filled in, so the last element stays zero and ends the string.
    // The "=" is among them so that "a=b" yields the key "a" first.
    char terminators[4] = {'=', 0, 0, 0};
    int n = 1;
    if (cClosing != 0)
        terminators[n++] = cClosing;
    if (cExtraTerminator != 0)
        terminators[n++] = cExtraTerminator;
    const Text value = GetSingleValueText(context, terminators);
    // An empty value in front of a divider, a comma or a closing character is kept and reported as
    // an empty key or single value.
    if (value.IsEmpty()) {
        if (!context.HasMore())
            return false;
        const char c = context.GetCurrent();
        // A byte no value rule takes (";" between parameters) is stepped over, reported by
        // nothing; a pass that consumes nothing would never end.
        if (c != '=' && c != ':' && c != ',' && (c != cClosing || c == 0) &&
            (c != cExtraTerminator || c == 0)) {
            context.Move(1);
            return false;
        }
    }
    ProceedWhitespaces(context, false);
    const char c = context.GetCurrent();
    TmapParserParams params;
    if (c != '=' && c != ':') {
        SetQuoteParams(params, value);
        Report(stParserFragmentInfo::HierarchyLeaf, Names::kSingleValue, value, &params);
        return true;
    }
    // The two-character divider is tried first; taking just "=" would leave ">" at the front of
    // the value.
    const Text divider = context.IsString("=>", false) ? Text("=>") : Text(&c, 1);
    context.Move(divider.GetLength());
    ProceedWhitespaces(context, false);
    params[4].SetNarrow(divider);
    // Parameters 4, 5 and 6 of the pair describe the divider and the key. The value reports its
    // own quotes when the nested call reads it.
    SetQuoteParams(params, value);
    Report(stParserFragmentInfo::HierarchyOpen, Names::kKeyValue, Text("["), &params);
    Report(stParserFragmentInfo::HierarchyLeaf, Names::kKey, value, &params);
    // Reads one item as the value, which may itself be an array, a group or an annotation. The
    // closing character is passed as an extra terminator so that in "(a=b)" the value ends before
    // ")".
    ProceedBlockOfParams(context, 0, 0, cClosing);
    Report(stParserFragmentInfo::HierarchyClose, Names::kKeyValue, Text("]"));
    return true;
}

// PHP doc blocks

bool CParserAnnotationsPhp::ProceedFileHeader(CParserContext& context)
{
    CParserContext probe(context);
    return probe.IsString(GetDocBlockStartMark(), false);
}

bool CParserAnnotationsPhp::ProceedDocBlock(CCodeParserContext& context)
{
    const char* pStart = context.GetPosition();
    if (!context.IsString(GetDocBlockStartMark(), true))
        return false;
    // "/**/" is an ordinary empty comment.
    if (context.IsChar('/', false)) {
        // The start mark has already been consumed here, so the cursor goes back for the caller to
        // read the text as something else.
        context.MoveTo(pStart);
        return false;
    }
    context.SkipWhitespacesAndMove(true);
    Report(stParserFragmentInfo::HierarchyOpen, Names::kAnnotationGroup,
           context.GetFromMarkToCurrent(pStart));
    const char* pszEndMark = GetDocBlockEndMark();
    bool bClosed = false;
    while (true) {
        ProceedWhitespaces(context, IsNotify());
        if (!context.HasMore())
            break;
        if (context.IsString(pszEndMark, true)) {
            bClosed = true;
            break;
        }
        // One part for each word or annotation of the block; the parameters inside an annotation
        // take their own.
        TakePart();
        const char* pBefore = context.GetPosition();
        if (!context.IsChar('@', false)) {
            const char* pWordEnd = context.GetPosition();
            CParserContext probe(context);
            while (probe.HasMore() && !context.IsWhitespaceChar(probe.GetCurrent()) &&
                   !probe.IsString(pszEndMark, false)) {
                probe.Move(1);
                pWordEnd = probe.GetPosition();
            }
            context.MoveTo(pWordEnd);
            if (pWordEnd != pBefore)
                Report(stParserFragmentInfo::HierarchyLeaf, Names::kAnnotationText,
                       context.GetFromMarkToCurrent(pBefore));
        } else {
            ProceedAnnotations(context);
        }
        // Steps over one character if nothing was consumed, which keeps the loop moving.
        if (context.GetPosition() == pBefore)
            context.Move(1);
    }
    Report(stParserFragmentInfo::HierarchyClose, Names::kAnnotationGroup,
           bClosed ? Text(pszEndMark) : Text());
    return true;
}

// Java annotation runs

bool CParserAnnotationsJava::ProceedFileHeader(CParserContext& context)
{
    return context.GetCurrent() == '@' && context.HasMore();
}

bool CParserAnnotationsJava::ProceedAnnotationGroup(CCodeParserContext& context)
{
    // "@interface" declares an annotation type in Java, so it neither starts a run nor continues
    // one.
    if (!context.IsChar('@', false) || context.IsString("@interface", false))
        return false;
    Report(stParserFragmentInfo::HierarchyOpen, Names::kAnnotationGroup, Text());
    while (context.HasMore() && context.IsChar('@', false) &&
           !context.IsString("@interface", false)) {
        ProceedAnnotations(context);
        // Whitespace is consumed and reported inside the group only when another "@" follows;
        // after the last annotation it is left for the caller.
        const char* pNext = context.SkipWhitespaces(false);
        if (pNext == nullptr || pNext >= context.GetEnd() || *pNext != '@')
            break;
        ProceedWhitespaces(context, IsNotify());
    }
    Report(stParserFragmentInfo::HierarchyClose, Names::kAnnotationGroup, Text());
    return true;
}

} // namespace ProgramParser2
