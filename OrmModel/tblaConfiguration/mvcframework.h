#pragma once

#include <OrmModel/tblaConfiguration/basemvcframework.h>

namespace OrmModel
{

// The model class of entity MvcFramework.
class CMvcFramework : public BaseObjects::CBaseMvcFramework
{
public:
    CMvcFramework() = default;
    CMvcFramework(const CMvcFramework& source) = default;
    ~CMvcFramework() override = default;
};

} // namespace OrmModel
