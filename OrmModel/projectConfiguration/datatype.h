#pragma once

#include <OrmModel/projectConfiguration/basedatatype.h>

namespace OrmModel
{

// The model class of entity DataType.
class CDataType : public BaseObjects::CBaseDataType
{
public:
    CDataType() = default;
    CDataType(const CDataType& source) = default;
    ~CDataType() override = default;
};

} // namespace OrmModel
