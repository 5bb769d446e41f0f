/*
 * Copies a configuration's custom settings into an in-memory storage and answers the
 * settings-storage calls from there. The copy goes one way: what SetValue, RemoveValue or Clear
 * change later is not written back to the configuration here.
 */
#include <Logic/tblaProjectSession/projectcfgsettingsstorage.h>

#include <OrmModel/projectConfiguration/customsetting.h>
#include <OrmModel/projectConfiguration/projectcfg.h>

#include <qnCore/qnSettings/settingsstoragememory.h>

namespace Logic
{

CProjectCfgSettingsStorage::CProjectCfgSettingsStorage()
    : m_pStorage(new Quenta::CSettingsStorageMemory())
{
}

CProjectCfgSettingsStorage::~CProjectCfgSettingsStorage() = default;

void CProjectCfgSettingsStorage::LoadFromProjectCfg(
    const OrmModel::TSingle<OrmModel::CProjectCfg>& projectCfg)
{
    // Without a configuration the storage keeps what it had. A load does not clear it either, so a
    // second configuration is merged over the first unless Clear is called in between.
    if (projectCfg.IsEmpty())
        return;
    OrmModel::TCollection<OrmModel::CCustomSetting> settings = projectCfg->GetCustomSettings(false);
    const unsigned int count = settings.GetCount();
    for (unsigned int i = 0; i < count; ++i) {
        const OrmModel::TSingle<OrmModel::CCustomSetting> setting = settings.Get(i);
        TString name = setting->GetName();
        // A null name is handled like an empty one; both end up under the key "/".
        if (name.IsNull())
            name = TString(L"");
        // The length is tested before the first character is read. "a/b" becomes "/a/b" and "/a/b"
        // stays as it is, so these two names share one key.
        const TString key = name.GetLength() > 0 && name.c_str()[0] == L'/'
                                ? name
                                : String::CSmartString<wchar_t>(L"/") + name;
        m_pStorage->SetValue(key, setting->GetValue());
    }
}

void CProjectCfgSettingsStorage::Clear()
{
    m_pStorage->Clear();
}

bool CProjectCfgSettingsStorage::HasValue(const TString& key)
{
    return m_pStorage->HasValue(key);
}

CProjectCfgSettingsStorage::TString CProjectCfgSettingsStorage::GetValue(const TString& key,
                                                                         bool& found)
{
    return m_pStorage->GetValue(key, found);
}

void CProjectCfgSettingsStorage::SetValue(const TString& key, const TString& value)
{
    m_pStorage->SetValue(key, value);
}

void CProjectCfgSettingsStorage::RemoveValue(const TString& key)
{
    m_pStorage->RemoveValue(key);
}

void CProjectCfgSettingsStorage::Flush()
{
    m_pStorage->Flush();
}

void CProjectCfgSettingsStorage::ListKeys(TKeySet& keys)
{
    m_pStorage->ListKeys(keys);
}

} // namespace Logic
