/*
 * Scans characters at a cursor under per-context settings for white space, new lines, quotes,
 * comment marks and brackets. SkipWhitespaces only answers a position, and the word readers move
 * the cursor only when bMove is true, so a caller can look ahead first and commit later. PHP doc
 * blocks replace the white-space walk; since it is virtual, SkipWhitespacesAndMove and
 * PeekNextCharOnLine follow the replacement without changes of their own.
 */
#include <qnLibraries/qnProgramParser2/parsers/context/codeparsercontext.h>

#include <qnLibraries/qnProgramParser2/parsers/context/annotationsphpparsercontext.h>

#include <qnCore/qnCommon/exception.h>

#include <cstring>

namespace ProgramParser2
{

namespace
{

bool InSet(const char* pszSet, char c)
{
    // strchr also finds the terminating zero, so without the first test a zero byte would belong
    // to every set. A null set contains nothing.
    return c != 0 && pszSet != nullptr && std::strchr(pszSet, c) != nullptr;
}

bool IsDefaultWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

CCodeParserContext::CCodeParserContext()
{
    SetDefaults();
}

CCodeParserContext::CCodeParserContext(const String::CSmartString<char>& text)
    : CParserContext(text)
{
    SetDefaults();
}

CCodeParserContext::CCodeParserContext(const char* pBegin, const char* pEnd)
    : CParserContext(pBegin, pEnd)
{
    SetDefaults();
}

CCodeParserContext::CCodeParserContext(const CParserContext& cursor) : CParserContext(cursor)
{
    SetDefaults();
}

void CCodeParserContext::SetDefaults()
{
    // The context keeps these pointers, not copies, so a string given to a setter must outlive
    // every context that holds it.
    m_pszSeparators = ",;";
    m_pszQuoteChars = "'\"";
    m_pszWhitespaceChars = " \t\r\n";
    m_pszNewLineChars = "\r\n";
    m_pszLineCommentMark = "//";
    m_cEscape = '\\';
    m_pszBlockCommentStart = "/*";
    m_pszBlockCommentEnd = "*/";
    m_cCurlyOpen = '{';
    m_cCurlyClose = '}';
    m_cParenthesisOpen = '(';
    m_cParenthesisClose = ')';
    m_cAngleOpen = '<';
    m_cAngleClose = '>';
    m_cSquareOpen = '[';
    m_cSquareClose = ']';
    // Zero turns the one-byte comment mark off; a language enables it through SetHashComment.
    m_cHashComment = 0;
    m_cHashCommentExcludedNext = 0;
}

void CCodeParserContext::AssignFrom(const CCodeParserContext& other)
{
    *this = other;
}

bool CCodeParserContext::IsIdentifierChar(char c) const
{
    // The cast makes bytes from 0x80 up compare as large values even where char is signed; they
    // end an identifier. Backslash and dot are accepted, so "A\B.c" is read as one identifier.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == 0 || u >= 0x80)
        return false;
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c == '\\' || c == '.';
}

const char* CCodeParserContext::SkipWhitespaces(bool bStopAtNewLine, bool* pbNewLineFound) const
{
    if (pbNewLineFound != nullptr)
        *pbNewLineFound = false;
    if (!HasMore())
        return m_pEnd;
    const char* p = m_pCurrent;
    // New lines are looked for only among white-space bytes, so a byte missing from the
    // white-space set ends the walk unreported even if it is in the new-line set. When stopping at
    // a new line, the result points at that byte, not past it, and the flag is already set.
    for (; p < m_pEnd && IsWhitespaceChar(*p); ++p) {
        if (IsNewLineChar(*p)) {
            if (pbNewLineFound != nullptr)
                *pbNewLineFound = true;
            if (bStopAtNewLine)
                break;
        }
    }
    return p;
}

void CCodeParserContext::SkipWhitespacesAndMove(bool bStopAtNewLine, bool* pbNewLineFound)
{
    MoveTo(SkipWhitespaces(bStopAtNewLine, pbNewLineFound));
}

char CCodeParserContext::PeekNextCharOnLine() const
{
    const char* p = SkipWhitespaces(true, nullptr);
    // Zero stands for both the end of the text and the end of the line.
    if (p == nullptr || p >= m_pEnd || IsNewLineChar(*p))
        return 0;
    return *p;
}

bool CCodeParserContext::IsWhitespaceChar(char c) const
{
    return InSet(m_pszWhitespaceChars, c);
}
bool CCodeParserContext::IsNewLineChar(char c) const
{
    return InSet(m_pszNewLineChars, c);
}
bool CCodeParserContext::IsCurrentWhitespace() const
{
    return IsWhitespaceChar(GetCurrent());
}
bool CCodeParserContext::IsCurrentIdentifierChar() const
{
    return HasMore() && IsIdentifierChar(GetCurrent());
}

String::CSmartString<char> CCodeParserContext::GetWordToWhitespace(bool bMove)
{
    if (!HasMore())
        return String::CSmartString<char>();
    const char* p = m_pCurrent;
    while (p < m_pEnd && !IsWhitespaceChar(*p))
        ++p;
    String::CSmartString<char> word(m_pCurrent, static_cast<int>(p - m_pCurrent));
    if (bMove)
        m_pCurrent = p;
    return word;
}

String::CSmartString<char> CCodeParserContext::GetIdentifier(bool bMove, const char* pszExtraChars)
{
    if (!HasMore())
        return String::CSmartString<char>();
    const char* p = m_pCurrent;
    // The result is empty, and the cursor stays even with bMove, when the first byte does not
    // match; a loop over identifiers needs its own way forward.
    while (p < m_pEnd && (IsIdentifierChar(*p) || InSet(pszExtraChars, *p)))
        ++p;
    String::CSmartString<char> word(m_pCurrent, static_cast<int>(p - m_pCurrent));
    if (bMove)
        m_pCurrent = p;
    return word;
}

String::CSmartString<char> CCodeParserContext::GetCharsOfSet(const char* pszSet, bool bMove)
{
    if (!HasMore())
        return String::CSmartString<char>();
    const char* p = m_pCurrent;
    while (p < m_pEnd && InSet(pszSet, *p))
        ++p;
    String::CSmartString<char> run(m_pCurrent, static_cast<int>(p - m_pCurrent));
    if (bMove)
        m_pCurrent = p;
    return run;
}

String::CSmartString<char>
CCodeParserContext::RemoveStringEncapsulersIfExists(const String::CSmartString<char>& text) const
{
    const int length = text.GetLength();
    // Only the first byte decides whether the text counts as quoted; text that merely ends in a
    // quote comes back unchanged.
    if (length == 0 || !InSet(m_pszQuoteChars, text.c_str()[0]))
        return text;
    const char first = text.c_str()[0];
    const char last = text.c_str()[length - 1];
    if (first != last) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     "Inconsisten string encapsulation [%c and %c]. Loc: %ts", first, last,
                     GetLocationText().c_str()));
    }
    // A lone quote is its own first and last byte, so it passes the comparison above; here it
    // yields empty text instead of a negative length. For 'abc' with its quotes, length 5, the
    // return below takes 3 bytes from offset 1.
    if (length < 2)
        return String::CSmartString<char>();
    return String::CSmartString<char>(text.c_str() + 1, length - 2);
}

int CCodeParserContext::GetLineCommentMarkLengthAtCurrent() const
{
    if (!HasMore())
        return 0;
    // Matching runs on a copy of the cursor, so this context stays where it is.
    CParserContext probe(*this);
    int length = 0;
    if (m_pszLineCommentMark != nullptr && *m_pszLineCommentMark != 0 &&
        probe.IsString(m_pszLineCommentMark, false, -1, &length))
        return length;
    if (m_cHashComment != 0 && *m_pCurrent == m_cHashComment) {
        // With '#' as the mark and '[' excluded, "#[" answers 0 and "# x" answers 1. A '#' as the
        // last byte has no successor to exclude it and also answers 1.
        if (m_cHashCommentExcludedNext != 0 && m_pCurrent + 1 < m_pEnd &&
            m_pCurrent[1] == m_cHashCommentExcludedNext)
            return 0;
        return 1;
    }
    return 0;
}

bool CCodeParserContext::IsOpeningBracket(char c) const
{
    // A cleared pair holds zero, so the first test keeps a zero byte in the text from matching it.
    return c != 0 && (c == m_cParenthesisOpen || c == m_cCurlyOpen || c == m_cAngleOpen ||
                      c == m_cSquareOpen);
}

bool CCodeParserContext::IsClosingBracket(char c) const
{
    return c != 0 && (c == m_cParenthesisClose || c == m_cCurlyClose || c == m_cAngleClose ||
                      c == m_cSquareClose);
}

const char* CAnnotationsPhpParserContext::SkipWhitespaces(bool bStopAtNewLine,
                                                          bool* pbNewLineFound) const
{
    if (pbNewLineFound != nullptr)
        *pbNewLineFound = false;
    if (!HasMore())
        return m_pEnd;
    // The code defaults' white space, whatever this context was given: one walk over the bytes,
    // as this runs for every token of every doc block.
    const char* p = m_pCurrent;
    // Each round skips a white-space run, then one star or one "//", until neither follows. From
    // "\n * @var" it ends at '@', or at the new line when told to stop there.
    for (;;) {
        for (; p < m_pEnd && IsDefaultWhitespace(*p); ++p) {
            if (*p == '\r' || *p == '\n') {
                if (pbNewLineFound != nullptr)
                    *pbNewLineFound = true;
                if (bStopAtNewLine)
                    break;
            }
        }
        if (p >= m_pEnd)
            break;
        const char c = *p;
        // The break in the inner loop leaves only that loop; this one ends the walk with p on the
        // new line.
        if (bStopAtNewLine && (c == '\n' || c == '\r'))
            break;
        const bool bSlashNext = p + 1 < m_pEnd && p[1] == '/';
        if (c == '*') {
            if (bSlashNext)
                break;
            ++p;
            continue;
        }
        if (c == '/' && bSlashNext) {
            p += 2;
            continue;
        }
        break;
    }
    return p;
}

} // namespace ProgramParser2
