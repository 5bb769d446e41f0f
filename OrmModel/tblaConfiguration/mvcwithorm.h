#pragma once

#include <OrmModel/tblaConfiguration/basemvcwithorm.h>

namespace OrmModel
{

// The model class of entity MvcWithOrm.
class CMvcWithOrm : public BaseObjects::CBaseMvcWithOrm
{
public:
    CMvcWithOrm() = default;
    CMvcWithOrm(const CMvcWithOrm& source) = default;
    ~CMvcWithOrm() override = default;
};

} // namespace OrmModel
