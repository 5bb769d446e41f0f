#pragma once

#include <OrmModel/tblaConfiguration/baseormframework.h>

namespace OrmModel
{

// The model class of entity OrmFramework.
class COrmFramework : public BaseObjects::CBaseOrmFramework
{
public:
    COrmFramework() = default;
    COrmFramework(const COrmFramework& source) = default;
    ~COrmFramework() override = default;
};

} // namespace OrmModel
