#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>

#include <qnLibraries/qnProgramParser2/compare/astelementshashmap.h>

namespace ProgramParser2 {

CAst::CAst() : m_pHashMap(new CAstElementsHashMap) {}

CAst::~CAst() { delete m_pHashMap; }

void CAst::Reset()
{
    m_root.EraseAllChilds();
    m_root = CAstRoot();
    m_namespaceManager.Clear();
    m_pHashMap->Clear();
}

} // namespace ProgramParser2
