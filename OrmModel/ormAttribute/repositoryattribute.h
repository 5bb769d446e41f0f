#pragma once

#include <OrmModel/ormAttribute/baseattributerepository.h>

namespace OrmModel
{

// The repository of CAttribute.
class CAttributeRepository : public BaseObjects::CAttributeBaseRepository
{
public:
    CAttributeRepository() = default;
    ~CAttributeRepository() override = default;
};

} // namespace OrmModel
