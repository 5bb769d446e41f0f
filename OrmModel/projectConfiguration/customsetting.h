#pragma once

#include <OrmModel/projectConfiguration/basecustomsetting.h>

namespace OrmModel
{

// The model class of entity CustomSetting.
class CCustomSetting : public BaseObjects::CBaseCustomSetting
{
public:
    CCustomSetting() = default;
    CCustomSetting(const CCustomSetting& source) = default;
    ~CCustomSetting() override = default;
};

} // namespace OrmModel
