/*
 * Derives the custom setting repository from its base class and keeps no data members of its own.
 */
#pragma once

#include <OrmModel/projectConfiguration/basecustomsettingrepository.h>

namespace OrmModel
{

// The repository of CCustomSetting.
class CCustomSettingRepository : public BaseObjects::CCustomSettingBaseRepository
{
public:
    CCustomSettingRepository() = default;
    ~CCustomSettingRepository() override = default;
};

} // namespace OrmModel
