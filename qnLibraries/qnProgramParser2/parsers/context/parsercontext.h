#pragma once

#include <qnCore/qnString/smartstring.h>

namespace ProgramParser2
{

// A cursor over a narrow (UTF-8) text that the scanners test, search, move and slice. The
// context never owns its text; the text must outlive it. Copies are cheap look-aheads.
class CParserContext
{
public:
    // Flag of the searches: throw when nothing is found.
    enum { SearchThrowIfNotFound = 4 };

    CParserContext() = default;
    explicit CParserContext(const String::CSmartString<char>& text);
    CParserContext(const char* pBegin, const char* pEnd);
    CParserContext(const CParserContext& other) = default;
    CParserContext& operator=(const CParserContext& other) = default;

    bool HasMore() const;
    bool IsAtEnd() const { return m_pCurrent == m_pEnd; }
    int GetLength() const { return static_cast<int>(m_pEnd - m_pBegin); }
    char GetCurrent() const;
    char GetChar(bool bMove);
    const char* GetPosition() const { return m_pCurrent; }
    const char* GetBegin() const { return m_pBegin; }
    const char* GetEnd() const { return m_pEnd; }

    void Move(int n);
    void MoveTo(const char* pPosition);

    bool IsChar(char c, bool bMove);
    bool IsOneOfChars(const char* pszSet, bool bMove);
    bool IsString(const char* pszText, bool bMove, int nMaxLength = -1, int* pnLength = nullptr);
    // Tries the null-terminated list in order; the first prefix match wins.
    bool IsOneOfStrings(const char* const* ppszList, bool bMove, int* pnIndex = nullptr);

    String::CSmartString<char> GetString(int n) const;
    String::CSmartString<char> GetString(int n, bool bMove);

    const char* SearchForString(const char* pszText, int nFlags) const;
    const char* SearchForChar(char c, int nFlags) const;
    const char* SearchForChar(const char* pszSet, int nFlags) const;
    const char* SearchForEndOfLine(int nFlags) const;

    void MoveAfterString(const char* pszText);
    void MoveToString(const char* pszText);
    void MoveAfterChar(char c);
    bool MoveBeforeEndOfLine(int nFlags);

    String::CSmartString<char> GetFromMarkToCurrent(const char* pMark) const;
    String::CSmartString<char> GetFromMarkToMark(const char* pStart, const char* pFinish) const;
    // "Line: %d, Position: %d"; lines count from 1, the position in bytes from the line start.
    String::CSmartString<char> GetLocationText() const;
    // The line of the cursor, from 1; the start of that line into ppLineStart when given.
    int GetLineNumber(const char** ppLineStart = nullptr) const;

protected:
    bool HasBuffer() const { return m_pBegin != nullptr; }

    const char* m_pCurrent = nullptr;
    const char* m_pBegin = nullptr;
    const char* m_pEnd = nullptr;
};

} // namespace ProgramParser2
