/*
 * Drives the Qt-backed settings storage over real INI files, once directly and once as the backend
 * of a CSettings object. Each test builds its own path with IniPath and wraps it through OpenIni
 * in a QSettings that the storage shares. Values go in through SetValue and reach the file on
 * Flush, where a second storage or a plain QSettings reads them back. Key spelling, listing,
 * removal and a failed save are checked along the way.
 */
#include <qnQt/qnQtCommon/settingsstorageqt.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>

#include "testsupport.h"

#include <QtCore/QSettings>
#include <QtCore/QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>


namespace {

using Quenta::QtExt::CSettingsStorageQt;
namespace fs = std::filesystem;

std::string IniPath(const char* name)
{
    const std::string folder = TolviTest::TempHome() + "/settingsstorageqt";
    fs::create_directories(folder);
    return folder + "/" + name;
}

boost::shared_ptr<QSettings> OpenIni(const std::string& path)
{
    return boost::shared_ptr<QSettings>(
        new QSettings(QString::fromStdString(path), QSettings::IniFormat));
}

TEST(CSettingsStorageQt, RoundTripThroughTheIniFile)
{
    // Keys are accepted with or without a leading slash: languageCode is written with one and read
    // without. The inner scope ends the first storage before a second one opens the same path.
    const std::string path = IniPath("roundtrip.ini");
    {
        CSettingsStorageQt storage(OpenIni(path));
        storage.SetValue(L"cfg/system/enable-file-logging", L"true");
        storage.SetValue(L"/cfg/gui/languageCode", L"de");
        storage.SetValue(L"InstallFirstVersion", L"2.0 ü");
        storage.Flush();
    }
    CSettingsStorageQt storage(OpenIni(path));
    bool found = false;
    EXPECT_EQ(L"true", storage.GetValue(L"cfg/system/enable-file-logging", found));
    EXPECT_TRUE(found);
    EXPECT_EQ(L"de", storage.GetValue(L"cfg/gui/languageCode", found));
    EXPECT_EQ(L"2.0 ü", storage.GetValue(L"InstallFirstVersion", found));
    EXPECT_TRUE(storage.HasValue(L"/cfg/gui/languageCode"));

    Quenta::ISettingsStorage::TKeySet keys;
    // Listed keys carry the leading slash whichever way they were written, so InstallFirstVersion
    // comes back as /InstallFirstVersion.
    storage.ListKeys(keys);
    EXPECT_EQ((Quenta::ISettingsStorage::TKeySet{L"/InstallFirstVersion", L"/cfg/gui/languageCode",
                                                  L"/cfg/system/enable-file-logging"}),
              keys);

    storage.RemoveValue(L"cfg/gui/languageCode");
    // A removed key must turn found from true to false and give a null string, which callers can
    // tell from a stored empty value.
    const String::CSmartString<wchar_t> missing = storage.GetValue(L"cfg/gui/languageCode", found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(missing.IsNull());
    storage.Clear();
    keys.clear();
    storage.ListKeys(keys);
    EXPECT_TRUE(keys.empty());
}

TEST(CSettingsStorageQt, EmptyIniListsNoKeys)
{
    const std::string path = IniPath("empty.ini");
    std::ofstream(path).close();
    CSettingsStorageQt storage(OpenIni(path));
    // ListKeys adds to the set it is given, so the entry already there has to survive. Callers
    // that reuse a set must clear it first.
    Quenta::ISettingsStorage::TKeySet keys{L"/kept"};
    storage.ListKeys(keys);
    EXPECT_EQ(Quenta::ISettingsStorage::TKeySet{L"/kept"}, keys);
}

TEST(CSettingsStorageQt, ListsOnlyKeysThatReadBack)
{
    // Hand-edited: a line without a name in a group, beside ordinary ones.
    const std::string path = IniPath("hand-edited.ini");
    // In QSettings' INI format a backslash separates groups, and [General] holds the keys that
    // have no group. The nameless line under [cfg] must not be listed as a key.
    std::ofstream(path, std::ios::binary) << "[cfg]\nsystem\\updaterAddress=x\n=empty\n"
                                             "[General]\nInstalledVersion=1.0\n";
    Quenta::CSettings settings;
    settings.AddStorage(new CSettingsStorageQt(OpenIni(path)), true, false, false);
    const std::set<String::CSmartString<wchar_t>> keys = settings.GetKnownKeys();
    EXPECT_EQ((std::set<String::CSmartString<wchar_t>>{L"/InstalledVersion",
                                                       L"/cfg/system/updaterAddress"}),
              keys);
    for (const String::CSmartString<wchar_t>& key : keys)
        EXPECT_TRUE(settings.HasValue(key)) << String::ConvertToStdString(key);
}

TEST(CSettingsStorageQt, ServesTheSettingsObject)
{
    const std::string path = IniPath("settings.ini");
    Quenta::CSettings settings;
    settings.AddStorage(new CSettingsStorageQt(OpenIni(path)), true, false, false);
    settings.SetValue(L"/cfg/runCount", L"3");
    settings.Flush();
    // Reads through a separate QSettings, where the key has no leading slash.
    EXPECT_EQ(L"3", OpenIni(path)->value("cfg/runCount").toString().toStdWString());
}

TEST(CSettingsStorageQt, UnwritableFileIsReported)
{
    // A regular file where the folder should be: no user, root included, can write there.
    const std::string blocker = IniPath("not-a-folder");
    std::ofstream(blocker).close();
    CSettingsStorageQt storage(OpenIni(blocker + "/a.ini"));
    // SetValue stands outside the try block because it has to succeed; the failure is expected
    // from Flush.
    storage.SetValue(L"key", L"value");
    try {
        storage.Flush();
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_NE(std::wstring::npos,
                  std::wstring(e.GetErrorMessage().c_str()).find(L"Can't save settings"));
    }
}

} // namespace
