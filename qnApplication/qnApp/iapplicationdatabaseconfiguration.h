// The database life cycle of an application's ORM context: create, open, upgrade and delete it.
#pragma once

namespace Quenta
{

class CSettingsProviderCommon;

namespace Orm
{

struct stOrmModelBundle;

class IApplicationDatabaseConfiguration
{
public:
    virtual void DeleteDatabase(stOrmModelBundle& context) = 0;
    // The tables of every entity of the context, in priority order; writes no version.
    virtual void CreateDatabase(stOrmModelBundle& context, bool bDeleteFirst) = 0;
    // Creates the database when it has no version yet, else upgrades it.
    virtual void InitializeDatabase(stOrmModelBundle& context) = 0;
    // The version reached from the version found.
    virtual int UpgradeDatabase(stOrmModelBundle& context, int nVersion) = 0;
    virtual void LoadSettings(CSettingsProviderCommon& settings) = 0;

protected:
    // Configurations are destroyed through their configuration base, never through this face.
    ~IApplicationDatabaseConfiguration() = default;
};

} // namespace Orm
} // namespace Quenta
