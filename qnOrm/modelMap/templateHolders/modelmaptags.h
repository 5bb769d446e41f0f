#pragma once

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{

// Tag types that tell apart several holders of one item type in one model-map class.
struct NullParam {
};
struct AllFields {
};
struct PrimaryKey {
};
struct DataField {
};
struct AssociationField {
};
struct AssociationOwner {
};
struct AssociationInverse {
};

// The kind under which an element is registered in the model map's global items.
enum TenmObjectType {
    enmObjectTypeModule = 1,
    // Entities and columns of every kind share one kind.
    enmObjectTypeEntity = 2,
    enmObjectTypeIndex = 4,
    enmObjectTypeIndexField = 5,
    enmObjectTypeAssociation = 6,
    enmObjectTypeAssociationField = 7,
    enmObjectTypeAssociationAlias = 8
};

} // namespace ModelMap
} // namespace Orm
} // namespace Quenta
