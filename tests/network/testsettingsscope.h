// Settings for one test, in a memory store in front of the process-wide ones.
#pragma once

#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>

namespace TolviTest {

// Adds its own memory store to the settings singleton when built and takes it out when destroyed,
// so a test's values last no longer than the scope object.
class CSettingsScope
{
public:
    CSettingsScope() { Quenta::CSettings::Instance()->AddStorage(&m_storage, false, false, false); }
    ~CSettingsScope()
    {
        Quenta::CSettings::Instance()->RemoveStorage(&m_storage);
        // Comes after the removal, so that nothing read from the store in between stays cached.
        Quenta::CSettings::Instance()->ClearCaches();
    }
    CSettingsScope(const CSettingsScope&) = delete;
    CSettingsScope& operator=(const CSettingsScope&) = delete;

    void Set(const wchar_t* key, const wchar_t* value)
    {
        Quenta::CSettings::Instance()->SetValue(String::CSmartString<wchar_t>(key),
                                                String::CSmartString<wchar_t>(value));
    }

private:
    Quenta::CSettingsStorageMemory m_storage;
};

} // namespace TolviTest
