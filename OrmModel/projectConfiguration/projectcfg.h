#pragma once

#include <OrmModel/projectConfiguration/baseprojectcfg.h>

namespace OrmModel
{

// The model class of entity ProjectCfg.
class CProjectCfg : public BaseObjects::CBaseProjectCfg
{
public:
    CProjectCfg() = default;
    CProjectCfg(const CProjectCfg& source) = default;
    ~CProjectCfg() override = default;
};

} // namespace OrmModel
