#pragma once

#include <qnLibraries/qnProgramParser2/parsers/annotationsDocBlock/parserannotationsbase.h>

#include <cstdint>

namespace ProgramParser2
{

// Reads annotations with their parameter trees: groups, arrays, single values, key-value
// pairs and nested annotations. Reports only while the report flag is set.
class CParserAnnotationsDocBlock : public CParserAnnotationsBase
{
public:
    enum { FlagNotify = 1 };

    CParserAnnotationsDocBlock(IParserNotifier* pNotifier, std::uint32_t nFlags);

    bool ProceedAnnotations(CCodeParserContext& context) override;
    bool ProceedBlockOfParams(CCodeParserContext& context, char cOpening, char cClosing,
                              char cExtraTerminator);
    bool ProceedParam(CCodeParserContext& context, char cOpening, char cClosing,
                      char cExtraTerminator);

    std::uint32_t GetFlags() const { return m_nFlags; }
    // The parts (annotations, their parameters, prose words) that the reported doc blocks of a
    // text may still hold; each reported part takes one, and one past them fails the parse.
    // Null, the default, bounds nothing; parts is what the text may hold in all.
    void SetPartsLeft(std::int64_t* pnLeft, std::int64_t parts)
    {
        m_pnPartsLeft = pnLeft;
        m_nParts = parts;
    }

protected:
    bool IsNotify() const { return (m_nFlags & FlagNotify) != 0; }
    void Report(std::uint32_t nMode, const char* pszType, const Text& text,
                const TmapParserParams* pParams = nullptr);
    // Takes one of the parts left, when reporting.
    void TakePart();

    std::uint32_t m_nFlags;
    // Parameter blocks nested in one another; hostile input must not exhaust the stack.
    int m_nDepth = 0;
    std::int64_t* m_pnPartsLeft = nullptr;
    std::int64_t m_nParts = 0;
};

} // namespace ProgramParser2
