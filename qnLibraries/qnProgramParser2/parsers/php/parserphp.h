#pragma once

#include <qnLibraries/qnProgramParser2/parsers/base/parserbase.h>

#include <cstdint>

namespace ProgramParser2
{

// The statement-level scanner of one PHP text. Fragments are exact slices of the source, so a
// tree built from them writes back the same bytes; doc blocks go through the PHP annotation
// parser.
class CParserPhp : public CParserBase
{
public:
    explicit CParserPhp(IParserNotifier* pNotifier) : CParserBase(pNotifier) {}

    bool ProceedFileHeader(CParserContext& context) override;
    bool ProceedDocBlockAnnotations(CCodeParserContext& context, bool bNotify) override;
    // Heredoc and nowdoc values.
    bool ProceedSpecialLanguageValues(CCodeParserContext& context, bool bNotify) override;

    // False, reporting nothing, when the text does not start with "<?php".
    bool Parse(CCodeParserContext& context);

protected:
    // True when the loop stopped on the end mark.
    bool ProceedCode(CCodeParserContext& context, const char* pszEndMark,
                     const char* pszParentType);
    bool ProceedBlockBody(CCodeParserContext& context, const char* pszEndMark,
                          const char* pszType) override;
    void ProceedClass(CCodeParserContext& context, const char* pStart, const Text& keyword);
    void ProceedFunction(CCodeParserContext& context, const char* pStart);
    void ProceedNamespace(CCodeParserContext& context, const char* pStart);
    void ProceedNamespaceAliases(CCodeParserContext& context, const char* pStart);
    void ProceedTraits(CCodeParserContext& context, const char* pStart);
    void ProceedVariable(CCodeParserContext& context, const char* pStart);

private:
    // An attribute "#[...]" at the cursor: one comment fragment opened by "#[".
    bool ProceedAttribute(CCodeParserContext& context);
    // Whether the modifier word just read declares something, the cursor behind it.
    bool IsModifierUse(const CCodeParserContext& context) const;
    // "[...]" up to its matching "]", nested arrays, strings and comments read whole.
    bool ProceedShortArray(CCodeParserContext& context, bool bNotify, bool* pbClosed = nullptr);
    // The names of a group after "prefix\{", through "}" and the ";" or "," after it; true
    // when the statement ended.
    bool ProceedGroupedAliases(CCodeParserContext& context, const char* pEntryStart,
                               const Text& prefix);
    // An optional "as alias" after a path, and the blanks after it; the alias.
    Text ProceedAliasTail(CCodeParserContext& context, const char* pEntryStart, const Text& path,
                          bool bInGroup);
    void SkipImportKindWord(CCodeParserContext& context);
    [[noreturn]] static void ThrowGroupFormat(const CCodeParserContext& context,
                                              const char* pEntryStart, const char* pszExpected);
    void NotifyNamespaceAlias(CCodeParserContext& context, const char* pEntryStart,
                              const Text& path, const Text& alias);
    // Typed member variables ("private ?int $id;"): the type is part of the variable's text.
    bool ProceedTypedVariable(CCodeParserContext& context, const char* pStart);

    // Doc-block parts a text may hold: a fixed allowance and one for each kDocBlockBytesPerPart
    // bytes of the text. A part's nodes take some 2 to 3 KB, so a text made of little else than
    // annotations ("@A @A ...") fails its parse before its tree passes about 150 bytes a byte
    // of source; a written application holds far fewer parts than that.
    static constexpr std::int64_t kDocBlockParts = 65536;
    static constexpr std::int64_t kDocBlockBytesPerPart = 64;
    std::int64_t m_nDocBlockParts = 0;
    std::int64_t m_nDocBlockPartsLeft = -1;
};

} // namespace ProgramParser2
