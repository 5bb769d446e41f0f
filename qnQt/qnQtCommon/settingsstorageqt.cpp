/*
 * Passes the framework's settings calls on to a shared QSettings object, converting keys and
 * values between wide strings and QString on the way. Flush syncs that object and turns a bad
 * status into an exception. Values read back go through TextOf and key lists through ListKeysOf;
 * both are static, so they also work on Qt settings that no object of this class holds.
 */
#include <qnQt/qnQtCommon/settingsstorageqt.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace Quenta {
namespace QtExt {

namespace {

// Whether every half of a UTF-16 pair in the text has its other half beside it.
bool IsWellFormedUtf16(const QString& text)
{
    // A matching pair is passed in one step, so its low half isn't tested alone. A low half
    // without a high one before it, or a high half at the end, fails.
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

} // namespace

CSettingsStorageQt::CSettingsStorageQt(boost::shared_ptr<QSettings> settings)
    : m_settings(settings)
{
}

CSettingsStorageQt::~CSettingsStorageQt() {}

void CSettingsStorageQt::Clear()
{
    m_settings->clear();
}

bool CSettingsStorageQt::HasValue(const TString& key)
{
    return m_settings->contains(String::ToQString(key));
}

CSettingsStorageQt::TString CSettingsStorageQt::GetValue(const TString& key, bool& found)
{
    const QString qkey = String::ToQString(key);
    // Asked first, because an absent key and a stored empty value would both read as empty text.
    if (!m_settings->contains(qkey)) {
        found = false;
        return TString(static_cast<const wchar_t*>(nullptr));
    }
    found = true;
    return TextOf(m_settings->value(qkey).toString());
}

void CSettingsStorageQt::SetValue(const TString& key, const TString& value)
{
    m_settings->setValue(String::ToQString(key), QVariant(String::ToQString(value)));
}

void CSettingsStorageQt::RemoveValue(const TString& key)
{
    // QSettings removes the subkeys too: removing "a" also drops "a/b".
    m_settings->remove(String::ToQString(key));
}

void CSettingsStorageQt::Flush()
{
    m_settings->sync();
    // Read after the sync, which returns nothing itself and reports a failure through the status.
    const QSettings::Status status = m_settings->status();
    if (status == QSettings::NoError)
        return;
    const wchar_t* reason = status == QSettings::AccessError ? L"the file can't be written"
                                                               : L"the file is malformed";
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                 L"Can't save settings [%ls]: %ls",
                 String::FromQString(m_settings->fileName()).c_str(), reason));
}

void CSettingsStorageQt::ListKeys(TKeySet& keys) { ListKeysOf(*m_settings, keys); }

CSettingsStorageQt::TString CSettingsStorageQt::TextOf(const QString& value)
{
    if (IsWellFormedUtf16(value))
        return String::FromQString(value);
    QString text(value);
    // The units D83D DE00 pass as a pair, while D83D followed by "a" becomes U+FFFD and "a". One
    // unit replaces one unit, so the length and the index stay valid.
    for (int i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (unit.isSurrogate())
            text[i] = QChar(QChar::ReplacementCharacter);
    }
    return String::FromQString(text);
}

void CSettingsStorageQt::ListKeysOf(const QSettings& settings, TKeySet& keys)
{
    const QStringList all = settings.allKeys();
    for (const QString& key : all) {
        // An ini line with an empty name lists as its group with a trailing "/", which the
        // store itself cannot read: listing it would name a key that has no value.
        if (!settings.contains(key) || !IsWellFormedUtf16(key))
            continue;
        // Qt lists "group/name", which goes out as "/group/name"; a key that already starts with
        // "/" gets no second one.
        if (key.startsWith(QLatin1Char('/')))
            keys.insert(String::FromQString(key));
        else
            keys.insert(String::FromQString(QLatin1Char('/') + key));
    }
}

} // namespace QtExt
} // namespace Quenta
