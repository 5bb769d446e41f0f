#pragma once

#include <OrmModel/projectConfiguration/basedatatyperepository.h>

namespace OrmModel
{

// The repository of CDataType.
class CDataTypeRepository : public BaseObjects::CDataTypeBaseRepository
{
public:
    CDataTypeRepository() = default;
    ~CDataTypeRepository() override = default;
};

} // namespace OrmModel
