#pragma once

#include <OrmModel/ormAttribute/baseattribute.h>

namespace OrmModel
{

// The model class of entity Attribute.
class CAttribute : public BaseObjects::CBaseAttribute
{
public:
    CAttribute() = default;
    CAttribute(const CAttribute& source) = default;
    ~CAttribute() override = default;
};

} // namespace OrmModel
