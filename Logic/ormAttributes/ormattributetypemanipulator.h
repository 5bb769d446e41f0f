#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{
class CAttributeType;
} // namespace OrmModel

namespace Logic
{

// Which attribute types may be added as items of an attribute of a given type.
class COrmAttributeTypeManipulator
{
public:
    typedef OrmModel::TCollection<OrmModel::CAttributeType> TTypes;

    // Empty for anything but a container; a container's own child types, or those its value
    // type refers to (a group's children, a struct itself).
    static TTypes GetAvailableChilds(Quenta::Orm::IOrmEntityManager& manager,
                                     OrmModel::TSingle<OrmModel::CAttributeType> attributeType);
    // Empty for an id that names no attribute type.
    static TTypes GetAvailableChilds(Quenta::Orm::IOrmEntityManager& manager, long attributeTypeId);
};

} // namespace Logic
