#pragma once

#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/stparserfragmentinfo.h>
#include <qnLibraries/qnProgramParser2/parsers/context/codeparsercontext.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace ProgramParser2
{

class IParserNotifier;

// The base of every hand-written scanner: the receiver of the fragment stream, the three
// language hooks and the scanning steps all languages share. With bNotify false a step
// consumes the same text without reporting it.
class CParserBase
{
public:
    typedef String::CSmartString<char> Text;

    explicit CParserBase(IParserNotifier* pNotifier);
    CParserBase(const CParserBase&) = delete;
    CParserBase& operator=(const CParserBase&) = delete;
    virtual ~CParserBase() = default;

    // Whether the text at the cursor starts what this scanner reads; never moves.
    virtual bool ProceedFileHeader(CParserContext& context);
    // Offered every comment; true when the language took it as annotations.
    virtual bool ProceedDocBlockAnnotations(CCodeParserContext& context, bool bNotify);
    // Offered every value first; true when a value of the language's own syntax was consumed.
    virtual bool ProceedSpecialLanguageValues(CCodeParserContext& context, bool bNotify);

    IParserNotifier* GetNotifier() const { return m_pNotifier; }

    void NotifyFragment(std::uint32_t nMode, const char* pszType, const Text& value1,
                        const Text& value2, const Text& value3, const Text& value4,
                        const TmapParserParams* pParams);
    // Value 1 and value 2 are the text; values 3 and 4 stay unset.
    void NotifyFragment(std::uint32_t nMode, const char* pszType, const Text& text,
                        const TmapParserParams* pParams);

    bool ProceedSystemMark(CCodeParserContext& context, const char* pszMark, bool bNotify);
    bool ProceedNewLines(CCodeParserContext& context, bool bNotify);
    bool ProceedWhitespaces(CCodeParserContext& context, bool bNotify);
    bool ProceedComment(CCodeParserContext& context, bool bNotify);
    bool ProceedWhitespacesAndComments(CCodeParserContext& context, bool bNotify);
    bool ProceedString(CCodeParserContext& context, bool bNotify);
    bool ProceedBlock(CCodeParserContext& context, bool bNotify);
    bool ProceedPlainValue(CCodeParserContext& context, bool bNotify,
                           const char* pszExtraTerminators = nullptr);
    bool ProceedValue(CCodeParserContext& context, bool bNotify,
                      const char* pszExtraTerminators = nullptr);
    bool ProceedValuesUntil(CCodeParserContext& context, const char* pszTerminators, bool bNotify);
    // The text of the values up to a terminator, plus one consumed byte of the consume set.
    Text GetValueText(CCodeParserContext& context, const char* pszTerminators,
                      const char* pszConsumeSet);
    Text GetSingleValueText(CCodeParserContext& context, const char* pszExtraTerminators = nullptr);
    Text GetIdentifierWithGenerics(CCodeParserContext& context,
                                   const char* pszExtraChars = nullptr);

protected:
    // Counts the nesting of statement blocks; hostile input must not exhaust the stack.
    class CDepthGuard
    {
    public:
        CDepthGuard(CParserBase& parser, const CCodeParserContext& context);
        CDepthGuard(const CDepthGuard&) = delete;
        CDepthGuard& operator=(const CDepthGuard&) = delete;
        ~CDepthGuard() { --m_nDepth; }

    private:
        int& m_nDepth;
    };

    static bool IsOneOfWords(const Text& word, const char* const* ppszList);
    bool IsBlockCommentStart(CCodeParserContext& context) const;

    // The statements of a block's body, for scanners that read statement blocks; true when the
    // loop stopped on the end mark. With no end mark one statement is read.
    virtual bool ProceedBlockBody(CCodeParserContext& context, const char* pszEndMark,
                                  const char* pszType);
    // A braced block, a block with no content (";") or a single statement after the header.
    void ProceedBlockCommand(CCodeParserContext& context, const char* pszType,
                             const char* pszNoContentType, const Text& leadText,
                             const TmapParserParams& params);
    // A control keyword, its optional parenthesised condition and its block.
    void ProceedControlBlock(CCodeParserContext& context, const char* pStart, const Text& keyword);
    // The "extends" and "implements" lists after a class name, into params 11 and 12; ends after
    // the last name of the last list, or where it started when there is none.
    void ProceedInheritanceLists(CCodeParserContext& context, TmapParserParams& params);
    // One name of such a list; a plain identifier unless the language says otherwise.
    virtual void ProceedInheritedTypeName(CCodeParserContext& context);

    IParserNotifier* m_pNotifier;

private:
    int m_nBlockDepth = 0;
};

} // namespace ProgramParser2
