/*
 * Keeps a position inside a byte range and lets scanners test, move, search and slice there by
 * plain pointers. Tests advance the cursor when asked to and when they match; searches return a
 * pointer into the range and leave the cursor alone, and the MoveAfter and MoveTo methods turn
 * such a pointer into a move. A caller takes a mark with GetPosition, scans on, and cuts the text
 * between the mark and the cursor. Relative moves stop at the end of the range, while absolute
 * moves and marks outside it throw.
 */
#include <qnLibraries/qnProgramParser2/parsers/context/parsercontext.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/nullstring.h>

#include <cstring>

namespace ProgramParser2
{

namespace
{

typedef String::CSmartString<char> Text;

Text NullText()
{
    return Text(String::CNullString<char>::Instance());
}

[[noreturn]] void ThrowNotFound(const char* format, const char* text)
{
    QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(format, text));
}

} // namespace

CParserContext::CParserContext(const String::CSmartString<char>& text)
    : m_pCurrent(text.c_str()), m_pBegin(text.c_str()), m_pEnd(text.c_str() + text.GetLength())
{
}

CParserContext::CParserContext(const char* pBegin, const char* pEnd)
    : m_pCurrent(pBegin), m_pBegin(pBegin), m_pEnd(pEnd)
{
}

bool CParserContext::HasMore() const
{
    return HasBuffer() && m_pBegin <= m_pCurrent && m_pCurrent < m_pEnd;
}

// Gives 0 at the end and also for a zero byte inside the text, so HasMore is what tells the two
// apart.
char CParserContext::GetCurrent() const
{
    if (!HasBuffer() || m_pCurrent >= m_pEnd || m_pCurrent < m_pBegin)
        return 0;
    return *m_pCurrent;
}

char CParserContext::GetChar(bool bMove)
{
    const char c = GetCurrent();
    if (bMove && HasMore())
        ++m_pCurrent;
    return c;
}

void CParserContext::Move(int n)
{
    // A negative count is ignored, so this method can't step back; MoveTo does that.
    if (!HasBuffer() || n <= 0 || m_pCurrent >= m_pEnd)
        return;
    // With 3 bytes left, Move(5) advances by 3 and lands exactly on m_pEnd.
    const std::ptrdiff_t left = m_pEnd - m_pCurrent;
    m_pCurrent += n < left ? n : left;
}

void CParserContext::MoveTo(const char* pPosition)
{
    if (!HasBuffer())
        return;
    // m_pEnd itself is accepted, because a cursor behind the last byte is a normal state.
    if (pPosition == nullptr || pPosition < m_pBegin || pPosition > m_pEnd) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     "Invalid move to pointer. Char pointer isn't in parsed string range"));
    }
    m_pCurrent = pPosition;
}

bool CParserContext::IsChar(char c, bool bMove)
{
    if (!HasMore() || *m_pCurrent != c)
        return false;
    if (bMove)
        ++m_pCurrent;
    return true;
}

bool CParserContext::IsOneOfChars(const char* pszSet, bool bMove)
{
    const char c = GetCurrent();
    // The test for 0 has to come before strchr, which also finds the terminator of pszSet and
    // would report a match at the end of the text.
    if (c == 0 || pszSet == nullptr || std::strchr(pszSet, c) == nullptr)
        return false;
    if (bMove)
        ++m_pCurrent;
    return true;
}

// Compares a prefix without looking for a word boundary, so "do" also matches at the start of
// "double". Callers that need whole words must read an identifier instead.
bool CParserContext::IsString(const char* pszText, bool bMove, int nMaxLength, int* pnLength)
{
    if (!HasMore() || pszText == nullptr)
        return false;
    std::size_t length = std::strlen(pszText);
    // A limit of 4 makes "function" match any text that begins with "func"; a negative limit
    // compares the whole string.
    if (nMaxLength >= 0 && static_cast<std::size_t>(nMaxLength) < length)
        length = static_cast<std::size_t>(nMaxLength);
    // The length is stored before the comparison, so it is set on a mismatch too, but not on the
    // early return above.
    if (pnLength != nullptr)
        *pnLength = static_cast<int>(length);
    // The remaining size is checked first, which keeps memcmp inside the range.
    if (static_cast<std::size_t>(m_pEnd - m_pCurrent) < length ||
        std::memcmp(m_pCurrent, pszText, length) != 0)
        return false;
    if (bMove)
        m_pCurrent += length;
    return true;
}

bool CParserContext::IsOneOfStrings(const char* const* ppszList, bool bMove, int* pnIndex)
{
    if (pnIndex != nullptr)
        *pnIndex = -1;
    if (ppszList == nullptr)
        return false;
    for (int i = 0; ppszList[i] != nullptr; ++i) {
        if (IsString(ppszList[i], bMove)) {
            if (pnIndex != nullptr)
                *pnIndex = i;
            return true;
        }
    }
    return false;
}

String::CSmartString<char> CParserContext::GetString(int n) const
{
    if (!HasMore())
        return NullText();
    const std::ptrdiff_t left = m_pEnd - m_pCurrent;
    // A negative count means the rest of the text, and a count that is too large is cut to it.
    const std::ptrdiff_t count = (n < 0 || n > left) ? left : n;
    return Text(m_pCurrent, static_cast<int>(count));
}

String::CSmartString<char> CParserContext::GetString(int n, bool bMove)
{
    Text text = GetString(n);
    // The move follows the length of the text that was really cut, not n, so a negative or too
    // large n is handled as well.
    if (bMove && HasMore())
        Move(text.GetLength());
    return text;
}

const char* CParserContext::SearchForString(const char* pszText, int nFlags) const
{
    const std::size_t length = pszText == nullptr ? 0 : std::strlen(pszText);
    // The cursor may stand on m_pEnd here, unlike in the character searches, since an empty
    // pszText matches there at once.
    if (HasBuffer() && m_pCurrent >= m_pBegin && m_pCurrent <= m_pEnd && pszText != nullptr) {
        // Comparing the bytes left with the length ends the loop before memcmp could read past
        // m_pEnd, also when the text is shorter than pszText.
        for (const char* p = m_pCurrent; static_cast<std::size_t>(m_pEnd - p) >= length; ++p) {
            if (std::memcmp(p, pszText, length) == 0)
                return p;
        }
    }
    if (nFlags & SearchThrowIfNotFound)
        ThrowNotFound("Program parser error, can't find [%s]", pszText ? pszText : "");
    return nullptr;
}

const char* CParserContext::SearchForChar(char c, int nFlags) const
{
    if (HasMore()) {
        // The length is explicit, so a zero byte in the text doesn't end the search.
        const void* found = std::memchr(m_pCurrent, static_cast<unsigned char>(c),
                                        static_cast<std::size_t>(m_pEnd - m_pCurrent));
        if (found != nullptr)
            return static_cast<const char*>(found);
    }
    if (nFlags & SearchThrowIfNotFound) {
        QN_THROW(Quenta::exception()
                 << Quenta::MakeErrorMessage("Program parser error, can't find [%c]", c));
    }
    return nullptr;
}

const char* CParserContext::SearchForChar(const char* pszSet, int nFlags) const
{
    if (HasMore() && pszSet != nullptr) {
        for (const char* p = m_pCurrent; p < m_pEnd; ++p) {
            // A zero byte is left out for the same reason as in IsOneOfChars: strchr would match
            // it with the set's terminator.
            if (*p != 0 && std::strchr(pszSet, *p) != nullptr)
                return p;
        }
    }
    if (nFlags & SearchThrowIfNotFound)
        ThrowNotFound("Program parser error, can't find one of char [%s]", pszSet ? pszSet : "");
    return nullptr;
}

const char* CParserContext::SearchForEndOfLine(int nFlags) const
{
    // For "\r\n" the result is the "\r", so a line cut there carries no part of its break.
    return SearchForChar("\r\n", nFlags);
}

void CParserContext::MoveAfterString(const char* pszText)
{
    const char* found = SearchForString(pszText, SearchThrowIfNotFound);
    // A null pszText has already thrown in the search, so strlen gets a real string.
    MoveTo(found + std::strlen(pszText));
}

void CParserContext::MoveToString(const char* pszText)
{
    MoveTo(SearchForString(pszText, SearchThrowIfNotFound));
}

void CParserContext::MoveAfterChar(char c)
{
    MoveTo(SearchForChar(c, SearchThrowIfNotFound) + 1);
}

bool CParserContext::MoveBeforeEndOfLine(int nFlags)
{
    const char* found = SearchForEndOfLine(0);
    // Without the flag a last line that has no break ends at m_pEnd, and the move still succeeds.
    if (found == nullptr) {
        if (nFlags & SearchThrowIfNotFound)
            QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage("Can't find end of line"));
        found = m_pEnd;
    }
    MoveTo(found);
    return true;
}

String::CSmartString<char> CParserContext::GetFromMarkToCurrent(const char* pMark) const
{
    if (pMark == nullptr || pMark < m_pBegin || pMark > m_pEnd) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     "Invalid mark pointer position. Position out of code range"));
    }
    // A mark equal to the cursor is fine and gives a slice of length 0.
    if (pMark > m_pCurrent) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     "Invalid mark pointer position. Mark after current position"));
    }
    return Text(pMark, static_cast<int>(m_pCurrent - pMark));
}

String::CSmartString<char> CParserContext::GetFromMarkToMark(const char* pStart,
                                                             const char* pFinish) const
{
    if (pStart == nullptr || pStart < m_pBegin || pStart > m_pEnd) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     "Invalid start mark pointer position. Position out of code range"));
    }
    if (pFinish == nullptr || pFinish < m_pBegin || pFinish > m_pEnd) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     "Invalid end mark pointer position. Position out of code range"));
    }
    if (pStart > pFinish) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     "Invalid mark pointers. Start can't be larger than end"));
    }
    return Text(pStart, static_cast<int>(pFinish - pStart));
}

int CParserContext::GetLineNumber(const char** ppLineStart) const
{
    int nLine = 1;
    const char* pLineStart = m_pBegin;
    if (HasBuffer()) {
        const char* pStop = m_pCurrent < m_pEnd ? m_pCurrent : m_pEnd;
        for (const char* p = m_pBegin; p < pStop; ++p) {
            // "\r\n" is one break.
            if (*p == '\n' || (*p == '\r' && !(p + 1 < m_pEnd && p[1] == '\n'))) {
                ++nLine;
                pLineStart = p + 1;
            } else if (*p == '\r') {
                pLineStart = p + 1;
            }
        }
    }
    if (ppLineStart != nullptr)
        *ppLineStart = pLineStart;
    return nLine;
}

String::CSmartString<char> CParserContext::GetLocationText() const
{
    const char* pLineStart = nullptr;
    const int nLine = GetLineNumber(&pLineStart);
    const int nPosition = HasBuffer() ? static_cast<int>(m_pCurrent - pLineStart) : 0;
    return String::FormatString("Line: %d, Position: %d", nLine, nPosition);
}

} // namespace ProgramParser2
