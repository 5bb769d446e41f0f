#pragma once

#include <OrmModel/ormAttribute/baseattributetyperepository.h>

namespace OrmModel
{

// The repository of CAttributeType.
class CAttributeTypeRepository : public BaseObjects::CAttributeTypeBaseRepository
{
public:
    CAttributeTypeRepository() = default;
    ~CAttributeTypeRepository() override = default;
};

} // namespace OrmModel
