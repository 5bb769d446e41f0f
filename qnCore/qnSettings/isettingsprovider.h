// Base of the typed views on a settings object.
#pragma once

namespace Quenta {

class CSettings;

class ISettingsProvider
{
public:
    explicit ISettingsProvider(CSettings* settings) : m_pSettings(settings) {}
    virtual ~ISettingsProvider() {}

    CSettings* GetSettings() const { return m_pSettings; }

protected:
    CSettings* m_pSettings; // not owned
};

} // namespace Quenta
