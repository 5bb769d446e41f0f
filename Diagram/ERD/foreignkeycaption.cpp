#include <Diagram/ERD/foreignkeycaption.h>

#include <Diagram/ERD/foreignkey.h>

namespace Diagram::ERD
{

CForeignKeyCaption::CForeignKeyCaption(CForeignKey* owner) : CErdRelationCaption(owner) {}

} // namespace Diagram::ERD
