#pragma once

#include <OrmModel/projectConfiguration/baseinheritancetype.h>

namespace OrmModel
{

// The model class of entity InheritanceType.
class CInheritanceType : public BaseObjects::CBaseInheritanceType
{
public:
    CInheritanceType() = default;
    CInheritanceType(const CInheritanceType& source) = default;
    ~CInheritanceType() override = default;
};

} // namespace OrmModel
