#include <Diagram/ERD/inheritancecaption.h>

#include <Diagram/ERD/inheritance.h>

namespace Diagram::ERD
{

CInheritanceCaption::CInheritanceCaption(CInheritance* owner) : CErdRelationCaption(owner) {}

} // namespace Diagram::ERD
