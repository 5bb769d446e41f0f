#pragma once

#include <Diagram/ERD/tablechild.h>

namespace Diagram::ERD
{

// A many-to-many relation of the entity, shown by its name.
class CTableChildManyToManyRelation : public CTableChild
{
public:
    explicit CTableChildManyToManyRelation(int32_t id);

    QString GetText() const override { return GetName(); }
};

} // namespace Diagram::ERD
