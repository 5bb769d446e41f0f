#pragma once

namespace Quenta
{
namespace Orm
{

class ObjectHolder;

namespace ObjectMapper
{

// For an object whose key is made of its associated objects' keys: the key properties take the
// current key values of the key associations, in order. Throws "Association to Pk size mishmash"
// (and changes nothing) when the number of values differs from the number of key properties.
void CopyAssociationToAttachedPk(ObjectHolder& holder);

} // namespace ObjectMapper
} // namespace Orm
} // namespace Quenta
