#pragma once

#include <OrmModel/projectConfiguration/basecontainertype.h>

namespace OrmModel
{

// The model class of entity ContainerType.
class CContainerType : public BaseObjects::CBaseContainerType
{
public:
    CContainerType() = default;
    CContainerType(const CContainerType& source) = default;
    ~CContainerType() override = default;
};

} // namespace OrmModel
