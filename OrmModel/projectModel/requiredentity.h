// The refusal of an empty entity container by the get-or-create operations of inheritance and
// many-to-many records, which cannot link a record to no entity.
#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

namespace OrmModel
{

class CEntity;

// Throws "Entity is missing" naming the operation when the container holds no entity.
void RefuseEmptyEntity(const TSingle<CEntity>& entity, const char* operation);

} // namespace OrmModel
