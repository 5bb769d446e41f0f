// The custom settings of a project configuration as a settings storage, under keys with a
// leading "/".
#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnSettings/isettingsstorage.h>

#include <memory>

namespace Quenta
{
class CSettingsStorageMemory;
} // namespace Quenta

namespace OrmModel
{
class CProjectCfg;
} // namespace OrmModel

namespace Logic
{

class CProjectCfgSettingsStorage : public Quenta::ISettingsStorage
{
public:
    CProjectCfgSettingsStorage();
    ~CProjectCfgSettingsStorage() override;

    CProjectCfgSettingsStorage(const CProjectCfgSettingsStorage&) = delete;
    CProjectCfgSettingsStorage& operator=(const CProjectCfgSettingsStorage&) = delete;

    // Writes every custom setting of the configuration, in the collection's order, under its
    // name with a leading "/"; a later setting of the same key replaces an earlier one.
    void LoadFromProjectCfg(const OrmModel::TSingle<OrmModel::CProjectCfg>& projectCfg);

    void Clear() override;
    bool HasValue(const TString& key) override;
    // A key without its leading "/" finds the same setting.
    TString GetValue(const TString& key, bool& found) override;
    void SetValue(const TString& key, const TString& value) override;
    void RemoveValue(const TString& key) override;
    void Flush() override;
    void ListKeys(TKeySet& keys) override;

private:
    std::unique_ptr<Quenta::CSettingsStorageMemory> m_pStorage;
};

} // namespace Logic
