#pragma once

#include <Diagram/ERD/erdrelationcaption.h>

namespace Diagram::ERD
{

class CForeignKey;

// A caption box of a foreign-key line.
class CForeignKeyCaption : public CErdRelationCaption
{
public:
    explicit CForeignKeyCaption(CForeignKey* owner);
};

} // namespace Diagram::ERD
