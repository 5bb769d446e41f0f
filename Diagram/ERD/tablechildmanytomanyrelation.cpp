/*
 * Sets the type code and layer that mark a line as a many-to-many relation; measuring and drawing
 * come from CTableChild.
 */
#include <Diagram/ERD/tablechildmanytomanyrelation.h>

#include <Diagram/ERD/erdlayer.h>
#include <Diagram/ERD/erdtype.h>

namespace Diagram::ERD
{

CTableChildManyToManyRelation::CTableChildManyToManyRelation(int32_t id) : CTableChild(id)
{
    SetTypeCode(ErdType::ManyToManyAssociation);
    SetLayer(ErdLayer::TableLine);
}

} // namespace Diagram::ERD
