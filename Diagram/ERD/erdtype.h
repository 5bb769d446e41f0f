#pragma once

#include <cstdint>

namespace Diagram::ERD
{

// Type codes of the ER objects, stored in the object's type field and translated by the diagram
// serializers into the model's kinds.
struct ErdType {
    enum : int32_t {
        Project = 1,
        Module = 2,
        Region = 3,
        Entity = 4,
        Field = 5,
        Index = 6,
        Association = 7,
        InheritanceChild = 8,
        Comment = 9,
        ManyToManyAssociation = 10,
        ManyToManyAssociationEntity = 11,
        Image = 12,
    };
};

} // namespace Diagram::ERD
