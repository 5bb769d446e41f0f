#pragma once

#include <OrmModel/projectModel/basemodule.h>

namespace OrmModel
{

// The model class of entity Module.
class CModule : public BaseObjects::CBaseModule
{
public:
    CModule() = default;
    CModule(const CModule& source) = default;
    ~CModule() override = default;
};

} // namespace OrmModel
