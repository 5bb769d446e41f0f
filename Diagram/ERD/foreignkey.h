#pragma once

#include <Diagram/ERD/erdrelation.h>

namespace Diagram::ERD
{

class CForeignKeySymbol;

// An association: the table holding the foreign key (source) joined to the referenced table
// (target), with a cardinality mark at each end.
class CForeignKey : public CErdRelation
{
public:
    CForeignKey(int32_t id, CTable* source, CTable* target);
    ~CForeignKey() override;

    CForeignKeySymbol* GetSourceKindSymbol() const;
    CForeignKeySymbol* GetTargetKindSymbol() const;

protected:
    CErdRelationCaption* CreateCaption() override;
};

} // namespace Diagram::ERD
