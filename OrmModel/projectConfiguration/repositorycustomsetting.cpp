/*
 * Finds, creates, writes and removes the named settings of a configuration. The two longer
 * SetCustomSetting forms only join their parts with "/" and hand over to the shortest, which gives
 * the name a leading slash, looks it up and stores the value. GetOrCreate goes through the shared
 * find-or-create and takes the name as given, so a setting written here as "a" has to be asked for
 * there as "/a".
 */
#include <OrmModel/projectConfiguration/repositorycustomsetting.h>

#include <OrmModel/projectConfiguration/getorcreatebyname.h>
#include <OrmModel/projectConfiguration/customsetting.h>
#include <OrmModel/schema/customsettingtags.h>

#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/utility/statictypeof.h>

namespace OrmModel
{

TSingle<CCustomSetting> CCustomSettingRepository::GetOrCreate(TSingle<CProjectCfg> projectCfg,
                                                              String::CSmartString<wchar_t> name)
{
    TSingle<CCustomSetting> entry;
    entry.Attach(GetOrCreateByName(&GetEntityManager(), name, projectCfg).Get());
    return entry;
}

Quenta::Orm::COrmObjectSingleContainer
CCustomSettingRepository::GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager,
                                            String::CSmartString<wchar_t> name,
                                            TSingle<CProjectCfg> projectCfg)
{
    return GetOrCreateEntryByName<CCustomSettingRepository>(pManager, name, projectCfg);
}

void CCustomSettingRepository::SetCustomSetting(TSingle<CProjectCfg> projectCfg,
                                                const String::CSmartString<wchar_t>& name,
                                                const String::CSmartString<wchar_t>& value,
                                                bool bFlush)
{
    // Null and empty names become "/", "export/path" becomes "/export/path", and "/export/path"
    // stays as it is, so spellings with and without the slash reach one setting. Lookup and
    // creation must both use key, not name.
    String::CSmartString<wchar_t> key = name;
    if (key.IsNullOrEmpty())
        key = String::CSmartString<wchar_t>(L"/");
    else if (key.c_str()[0] != L'/')
        key = String::CSmartString<wchar_t>(L"/") + key;
    TSingle<CCustomSetting> setting = GetByNameAndProjectCfg(key, projectCfg);
    if (!setting) {
        setting.CreateIfEmpty();
        setting->SetProjectCfg(projectCfg);
        setting->SetName(key);
    }
    setting->SetValue(value);
    // Attached also when it existed, so that the changed value is written.
    Quenta::Orm::IOrmEntityManager& manager = GetEntityManager();
    manager.Attach(setting.Get());
    // Without bFlush the new value waits for a later flush of the entity manager.
    if (bFlush)
        manager.Flush();
}

void CCustomSettingRepository::SetCustomSetting(TSingle<CProjectCfg> projectCfg,
                                                const String::CSmartString<wchar_t>& section,
                                                const String::CSmartString<wchar_t>& key,
                                                const String::CSmartString<wchar_t>& value,
                                                bool bFlush)
{
    // Section "export" and key "path" give "export/path"; the slash in front is added by the
    // called overload.
    SetCustomSetting(projectCfg, section + L"/" + key, value, bFlush);
}

void CCustomSettingRepository::SetCustomSetting(TSingle<CProjectCfg> projectCfg,
                                                const String::CSmartString<wchar_t>& section,
                                                const String::CSmartString<wchar_t>& group,
                                                const String::CSmartString<wchar_t>& key,
                                                const String::CSmartString<wchar_t>& value,
                                                bool bFlush)
{
    // The parts "export", "csv" and "path" end up under the name "/export/csv/path".
    SetCustomSetting(projectCfg, section + L"/" + group + L"/" + key, value, bFlush);
}

// The id is compared with the setting's own Id, not with that of a configuration. Matches are
// loaded as objects and removed one by one; the flush then runs even when nothing matched, unlike
// in the setters, where bFlush decides.
void CCustomSettingRepository::RemoveCustomSettings(long id)
{
    Quenta::Orm::IOrmEntityManager& manager = GetEntityManager();
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.SelectEntity(String::CSmartString<wchar_t>(L"s"));
    builder.From<ProjectConfiguration::CustomSetting>(String::CSmartString<wchar_t>(L"s"));
    builder.GetWhereGroup().AddFieldCondition(
        Quenta::Orm::StaticTypeOf<ProjectConfiguration::CustomSetting::Id>(),
        String::CSmartString<wchar_t>(L"s"), Quenta::CVariantValue(static_cast<int>(id)),
        Quenta::Orm::Operators::enmOperatorEqual, 0);
    Quenta::Orm::COrmObjectCollectionContainer settings =
        builder.CreateQuery().GetResultCollection();
    for (const auto* pElement : settings)
        manager.Remove(pElement->m_pElement);
    manager.Flush();
}

} // namespace OrmModel
