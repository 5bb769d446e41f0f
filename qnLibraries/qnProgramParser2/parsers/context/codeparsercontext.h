#pragma once

#include <qnLibraries/qnProgramParser2/parsers/context/parsercontext.h>

namespace ProgramParser2
{

// A parser context with the lexical settings of one language: white space, separators,
// quotes, comment marks and bracket pairs.
class CCodeParserContext : public CParserContext
{
public:
    CCodeParserContext();
    explicit CCodeParserContext(const String::CSmartString<char>& text);
    CCodeParserContext(const char* pBegin, const char* pEnd);
    // The cursor of any context with the code defaults.
    explicit CCodeParserContext(const CParserContext& cursor);
    CCodeParserContext(const CCodeParserContext& other) = default;
    CCodeParserContext& operator=(const CCodeParserContext& other) = default;
    virtual ~CCodeParserContext() = default;

    virtual bool IsIdentifierChar(char c) const;
    // The first position at or after the cursor that is not white space; the cursor stays.
    virtual const char* SkipWhitespaces(bool bStopAtNewLine, bool* pbNewLineFound = nullptr) const;

    // Copies the cursor and every setting: commits a look-ahead.
    void AssignFrom(const CCodeParserContext& other);

    void SkipWhitespacesAndMove(bool bStopAtNewLine, bool* pbNewLineFound = nullptr);
    char PeekNextCharOnLine() const;
    bool IsWhitespaceChar(char c) const;
    bool IsNewLineChar(char c) const;
    bool IsCurrentWhitespace() const;
    bool IsCurrentIdentifierChar() const;
    String::CSmartString<char> GetWordToWhitespace(bool bMove);
    String::CSmartString<char> GetIdentifier(bool bMove, const char* pszExtraChars = nullptr);
    String::CSmartString<char> GetCharsOfSet(const char* pszSet, bool bMove);
    String::CSmartString<char>
    RemoveStringEncapsulersIfExists(const String::CSmartString<char>& text) const;

    // Whether a line comment starts at the cursor; answers the length of its opening mark.
    int GetLineCommentMarkLengthAtCurrent() const;

    const char* GetSeparators() const { return m_pszSeparators; }
    void SetSeparators(const char* psz) { m_pszSeparators = psz; }
    const char* GetQuoteChars() const { return m_pszQuoteChars; }
    void SetQuoteChars(const char* psz) { m_pszQuoteChars = psz; }
    const char* GetWhitespaceChars() const { return m_pszWhitespaceChars; }
    void SetWhitespaceChars(const char* psz) { m_pszWhitespaceChars = psz; }
    const char* GetNewLineChars() const { return m_pszNewLineChars; }
    void SetNewLineChars(const char* psz) { m_pszNewLineChars = psz; }
    const char* GetLineCommentMark() const { return m_pszLineCommentMark; }
    void SetLineCommentMark(const char* psz) { m_pszLineCommentMark = psz; }
    // A second one-byte line-comment mark (PHP's "#"), not a comment when followed by the
    // excluded byte (PHP 8 attributes "#[").
    char GetHashCommentChar() const { return m_cHashComment; }
    char GetHashCommentExcludedNext() const { return m_cHashCommentExcludedNext; }
    void SetHashComment(char c, char cExcludedNext)
    {
        m_cHashComment = c;
        m_cHashCommentExcludedNext = cExcludedNext;
    }
    char GetEscapeChar() const { return m_cEscape; }
    void SetEscapeChar(char c) { m_cEscape = c; }
    const char* GetBlockCommentStartMark() const { return m_pszBlockCommentStart; }
    void SetBlockCommentStartMark(const char* psz) { m_pszBlockCommentStart = psz; }
    const char* GetBlockCommentEndMark() const { return m_pszBlockCommentEnd; }
    void SetBlockCommentEndMark(const char* psz) { m_pszBlockCommentEnd = psz; }
    char GetCurlyOpen() const { return m_cCurlyOpen; }
    char GetCurlyClose() const { return m_cCurlyClose; }
    void SetCurlyPair(char cOpen, char cClose)
    {
        m_cCurlyOpen = cOpen;
        m_cCurlyClose = cClose;
    }
    char GetParenthesisOpen() const { return m_cParenthesisOpen; }
    char GetParenthesisClose() const { return m_cParenthesisClose; }
    void SetParenthesisPair(char cOpen, char cClose)
    {
        m_cParenthesisOpen = cOpen;
        m_cParenthesisClose = cClose;
    }
    char GetAngleOpen() const { return m_cAngleOpen; }
    char GetAngleClose() const { return m_cAngleClose; }
    void SetAnglePair(char cOpen, char cClose)
    {
        m_cAngleOpen = cOpen;
        m_cAngleClose = cClose;
    }
    char GetSquareOpen() const { return m_cSquareOpen; }
    char GetSquareClose() const { return m_cSquareClose; }
    void SetSquarePair(char cOpen, char cClose)
    {
        m_cSquareOpen = cOpen;
        m_cSquareClose = cClose;
    }

    // A byte that opens or closes one of the pairs; a cleared pair (0) matches nothing.
    bool IsOpeningBracket(char c) const;
    bool IsClosingBracket(char c) const;

    void SetDefaults();

protected:
    const char* m_pszSeparators = ",;";
    const char* m_pszQuoteChars = "'\"";
    const char* m_pszWhitespaceChars = " \t\r\n";
    const char* m_pszNewLineChars = "\r\n";
    const char* m_pszLineCommentMark = "//";
    char m_cEscape = '\\';
    const char* m_pszBlockCommentStart = "/*";
    const char* m_pszBlockCommentEnd = "*/";
    char m_cCurlyOpen = '{';
    char m_cCurlyClose = '}';
    char m_cParenthesisOpen = '(';
    char m_cParenthesisClose = ')';
    char m_cAngleOpen = '<';
    char m_cAngleClose = '>';
    char m_cSquareOpen = '[';
    char m_cSquareClose = ']';
    char m_cHashComment = 0;
    char m_cHashCommentExcludedNext = 0;
};

} // namespace ProgramParser2
