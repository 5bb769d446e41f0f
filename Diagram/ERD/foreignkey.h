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

    // The end kinds of an association row: a unique source end is zero or one, else zero or
    // many; a not-null target end is exactly one, else zero or one.
    void SetEndKinds(bool uniqueSource, bool notNullTarget);
    CForeignKeySymbol* GetSourceKindSymbol() const;
    CForeignKeySymbol* GetTargetKindSymbol() const;

protected:
    CErdRelationCaption* CreateCaption() override;
};

} // namespace Diagram::ERD
