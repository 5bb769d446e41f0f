#pragma once

#include <Diagram/ERD/erdrelation.h>

namespace Diagram::ERD
{

// An inheritance: the parent entity's table (source) joined to the child's (target), with a
// triangle at the parent.
class CInheritance : public CErdRelation
{
public:
    CInheritance(int32_t id, CTable* parent, CTable* child);
    ~CInheritance() override;

protected:
    CErdRelationCaption* CreateCaption() override;
};

} // namespace Diagram::ERD
