#pragma once

#include <qnCore/qnSettings/isettingsstorage.h>

#include <memory>
#include <vector>

namespace Quenta {
namespace Database {

class CConnection;

// Settings in a two-column key/value table, with a memory copy that answers every read. The table
// is written first; the copy follows only a statement that succeeded. Keys are absolute paths
// everywhere: a relative key is taken with a leading "/".
class CSettingsStorageDatabase : public Quenta::ISettingsStorage
{
public:
    // The names must be plain identifiers; loads the table.
    CSettingsStorageDatabase(CConnection& connection, const TString& table,
                             const TString& keyColumn, const TString& valueColumn);
    // Without names nothing is loaded, and writes fail until the storage has a table.
    explicit CSettingsStorageDatabase(CConnection& connection);
    ~CSettingsStorageDatabase() override;

    void Clear() override;
    bool HasValue(const TString& key) override;
    TString GetValue(const TString& key, bool& found) override;
    void SetValue(const TString& key, const TString& value) override;
    void RemoveValue(const TString& key) override;
    void Flush() override;
    void ListKeys(TKeySet& keys) override;

private:
    struct stPrivate;
    void Load();
    void RequireTable() const;
    // The rows that hold the absolute key: those loaded for it, else the key itself.
    std::vector<TString> RowKeys(const TString& key) const;

    std::unique_ptr<stPrivate> m_p;
};

} // namespace Database
} // namespace Quenta
