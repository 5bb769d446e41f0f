#pragma once

#include <OrmModel/projectModel/baseregion.h>

namespace OrmModel
{

// The model class of entity Region.
class CRegion : public BaseObjects::CBaseRegion
{
public:
    CRegion() = default;
    CRegion(const CRegion& source) = default;
    ~CRegion() override = default;
};

} // namespace OrmModel
