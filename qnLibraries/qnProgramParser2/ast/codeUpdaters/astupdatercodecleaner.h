#pragma once

#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterbase.h>

namespace ProgramParser2 {

class CAst;

// Strips the layout the scanner kept (mode 0: layout nodes removed, texts trimmed) or all
// that the programming marks can regenerate (mode 1: layout nodes removed, texts emptied).
class CAstUpdaterCodeCleaner : public CAstUpdaterBase
{
public:
    enum TenmCleanerMode
    {
        RemoveWhitespaces = 0,
        RemoveGenerableContent = 1
    };

    explicit CAstUpdaterCodeCleaner(int nMode) : m_nMode(nMode) {}

protected:
    int ProceedElement(CAstHierachyElement& parent, CAstElement& element,
                       TPosition position) override;

private:
    int m_nMode;
};

// The root's own texts are left alone by every pass.
bool RemoveAllWhitespaces(CAstHierachyElement& root);
bool RemoveAllWhitespaces(CAst& ast);
bool RemoveAllGenerableContent(CAstHierachyElement& root);
bool RemoveAllGenerableContent(CAst& ast);

} // namespace ProgramParser2
