#pragma once

#include <Diagram/ERD/erdrelationcaption.h>

namespace Diagram::ERD
{

class CInheritance;

// A caption box of an inheritance line.
class CInheritanceCaption : public CErdRelationCaption
{
public:
    explicit CInheritanceCaption(CInheritance* owner);
};

} // namespace Diagram::ERD
