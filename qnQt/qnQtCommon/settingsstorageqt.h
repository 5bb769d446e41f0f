// Settings storage over a QSettings object (an ini file or the platform's native store).
#pragma once

#include <qnCore/qnSettings/isettingsstorage.h>

#include <boost/shared_ptr.hpp>

class QSettings;
class QString;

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
    // The keys of the Qt settings as absolute paths; a key that is no text (an escape in the
    // file that stands for half of a UTF-16 pair) can't be named, and is not listed.
    static void ListKeysOf(const QSettings& settings, TKeySet& keys);
    // A value read from the Qt settings as text: each half of a UTF-16 pair that stands alone,
    // which a file's escapes can make, becomes U+FFFD.
    static TString TextOf(const QString& value);

private:
    boost::shared_ptr<QSettings> m_settings;
};

} // namespace QtExt
} // namespace Quenta
