#pragma once

#include <OrmModel/projectModel/baseentity.h>

namespace OrmModel
{

// The model class of entity Entity.
class CEntity : public BaseObjects::CBaseEntity
{
public:
    CEntity() = default;
    CEntity(const CEntity& source) = default;
    ~CEntity() override = default;
};

} // namespace OrmModel
