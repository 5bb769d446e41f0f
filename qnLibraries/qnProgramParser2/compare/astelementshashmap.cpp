#include <qnLibraries/qnProgramParser2/compare/astelementshashmap.h>

namespace ProgramParser2 {

CAstElementsHashMap::CAstElementsHashMap() : m_pIndex(new TIndex) {}

CAstElementsHashMap::~CAstElementsHashMap() { delete m_pIndex; }

void CAstElementsHashMap::Clear() { m_pIndex->clear(); }

} // namespace ProgramParser2
