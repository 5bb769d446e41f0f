#pragma once

#include <OrmModel/projectModel/basefield.h>

namespace OrmModel
{

// The model class of entity Field.
class CField : public BaseObjects::CBaseField
{
public:
    CField() = default;
    CField(const CField& source) = default;
    ~CField() override = default;
};

} // namespace OrmModel
