#pragma once

#include <OrmModel/projectConfiguration/basecustomsettingrepository.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{

class CProjectCfg;
class CCustomSetting;

// The repository of CCustomSetting.
class CCustomSettingRepository : public BaseObjects::CCustomSettingBaseRepository
{
public:
    CCustomSettingRepository() = default;
    ~CCustomSettingRepository() override = default;

    // The entry of that name in the configuration, created, named, linked and attached when
    // there is none; never empty.
    TSingle<CCustomSetting> GetOrCreate(TSingle<CProjectCfg> projectCfg,
                                        String::CSmartString<wchar_t> name);
    // The worker of GetOrCreate over this class's repository of the entity manager.
    static Quenta::Orm::COrmObjectSingleContainer
    GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager, String::CSmartString<wchar_t> name,
                      TSingle<CProjectCfg> projectCfg);
    // Stores the value under the name ("/" put in front of a name without one) in the
    // configuration, creating the setting when there is none, and attaches it so that the value
    // is written; flushes the entity manager when bFlush is set.
    void SetCustomSetting(TSingle<CProjectCfg> projectCfg,
                          const String::CSmartString<wchar_t>& name,
                          const String::CSmartString<wchar_t>& value, bool bFlush);
    // Under section + "/" + key.
    void SetCustomSetting(TSingle<CProjectCfg> projectCfg,
                          const String::CSmartString<wchar_t>& section,
                          const String::CSmartString<wchar_t>& key,
                          const String::CSmartString<wchar_t>& value, bool bFlush);
    // Under section + "/" + group + "/" + key.
    void SetCustomSetting(TSingle<CProjectCfg> projectCfg,
                          const String::CSmartString<wchar_t>& section,
                          const String::CSmartString<wchar_t>& group,
                          const String::CSmartString<wchar_t>& key,
                          const String::CSmartString<wchar_t>& value, bool bFlush);
    // Removes the custom setting with that id and flushes the entity manager, also when there
    // is none.
    void RemoveCustomSettings(long id);
};

} // namespace OrmModel
