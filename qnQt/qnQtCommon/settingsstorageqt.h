// Settings storage over a QSettings object (an ini file or the platform's native store).
#pragma once

#include <qnCore/qnSettings/isettingsstorage.h>

#include <boost/shared_ptr.hpp>

class QSettings;

namespace Quenta {
namespace QtExt {

class CSettingsStorageQt : public Quenta::ISettingsStorage
{
public:
    // Keeps a share of the QSettings alive for the storage's life.
    explicit CSettingsStorageQt(boost::shared_ptr<QSettings> settings);
    ~CSettingsStorageQt() override;

    void Clear() override;
    bool HasValue(const TString& key) override;
    TString GetValue(const TString& key, bool& found) override;
    void SetValue(const TString& key, const TString& value) override;
    void RemoveValue(const TString& key) override;
    // Writes the store; a store that cannot be written or read is reported by an exception.
    void Flush() override;
    void ListKeys(TKeySet& keys) override;

    QSettings& GetQSettings() const { return *m_settings; }
    // The keys of the Qt settings as absolute paths.
    static void ListKeysOf(const QSettings& settings, TKeySet& keys);

private:
    boost::shared_ptr<QSettings> m_settings;
};

} // namespace QtExt
} // namespace Quenta
