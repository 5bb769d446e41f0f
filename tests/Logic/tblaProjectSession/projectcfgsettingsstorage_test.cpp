// The configuration's custom settings as a settings storage: the keys take a leading "/", a
// later setting of the same key wins, and a key is found with or without its "/".
#include <Logic/tblaProjectSession/projectcfgsettingsstorage.h>

#include "sessiontestsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Logic::CProjectCfgSettingsStorage;
typedef String::CSmartString<wchar_t> WString;

// Returns "<missing>" for a key that isn't found, which keeps it apart from a key stored with an
// empty value.
std::string Value(CProjectCfgSettingsStorage& storage, const wchar_t* key, bool* pFound = nullptr)
{
    bool found = true;
    const WString value = storage.GetValue(WString(key), found);
    if (pFound)
        *pFound = found;
    return found ? String::ConvertToStdString(value) : "<missing>";
}

// Joins the keys with commas in the order the set yields them, so one comparison checks both that
// the expected keys exist and that there are no others.
std::string Keys(CProjectCfgSettingsStorage& storage)
{
    Quenta::ISettingsStorage::TKeySet keys;
    storage.ListKeys(keys);
    std::string text;
    for (const WString& key : keys)
        text += (text.empty() ? "" : ",") + String::ConvertToStdString(key);
    return text;
}

} // namespace

TEST(CProjectCfgSettingsStorage, StartsEmpty)
{
    CProjectCfgSettingsStorage storage;
    // Starts as true so that the check below proves GetValue resets the flag itself.
    bool found = true;
    EXPECT_TRUE(storage.GetValue(WString(L"/any"), found).IsNull());
    EXPECT_FALSE(found);
    EXPECT_EQ("", Keys(storage));
}

TEST(CProjectCfgSettingsStorage, LoadsTheCustomSettingsUnderKeysWithALeadingSlash)
{
    SessionTest::stConfiguration model;
    // This name and the next differ only in the leading slash and end up as one key, /php/version,
    // so five settings give four keys.
    model.AddSetting(L"php/version", L"5.3");
    model.AddSetting(L"/php/version", L"5.4");
    model.AddSetting(L"/output/dir", L"generated");
    // An empty name becomes the key "/".
    model.AddSetting(L"", L"root");
    // A character outside the basic plane, in both name and value, has to survive the conversion
    // to UTF-8, where it takes four bytes.
    model.AddSetting(L"\U0001F600 key", L"smile \U0001F600");

    CProjectCfgSettingsStorage storage;
    storage.LoadFromProjectCfg(model.cfg);
    EXPECT_EQ("/,/output/dir,/php/version,/\xF0\x9F\x98\x80 key", Keys(storage));
    // The later of the two names for one key wins.
    EXPECT_EQ("5.4", Value(storage, L"/php/version"));
    EXPECT_EQ("5.4", Value(storage, L"php/version"));
    EXPECT_EQ("generated", Value(storage, L"output/dir"));
    EXPECT_EQ("root", Value(storage, L"/"));
    EXPECT_EQ("smile \xF0\x9F\x98\x80", Value(storage, L"\U0001F600 key"));
    // The start of an existing key is no match; keys are compared whole.
    EXPECT_EQ("<missing>", Value(storage, L"php"));
    EXPECT_TRUE(storage.HasValue(WString(L"/output/dir")));
    // As the memory storage: only the read adds the "/".
    EXPECT_FALSE(storage.HasValue(WString(L"output/dir")));
}

TEST(CProjectCfgSettingsStorage, PassesEveryOperationToItsMemoryStorage)
{
    SessionTest::stConfiguration model;
    model.AddSetting(L"keep", L"1");
    model.AddSetting(L"drop", L"2");

    CProjectCfgSettingsStorage storage;
    storage.LoadFromProjectCfg(model.cfg);

    // Written and removed with the leading slash, the form under which loaded keys are stored.
    storage.SetValue(WString(L"/added"), WString(L"3"));
    storage.RemoveValue(WString(L"/drop"));
    // Removing a key that was never set does nothing and doesn't fail.
    storage.RemoveValue(WString(L"/never"));
    // The contents stay readable after the flush, including the changes made since loading.
    storage.Flush();
    EXPECT_EQ("/added,/keep", Keys(storage));
    EXPECT_EQ("3", Value(storage, L"added"));
    storage.Clear();
    EXPECT_EQ("", Keys(storage));
    // Clear also removes what came from the configuration; the storage doesn't load it again on a
    // read.
    EXPECT_EQ("<missing>", Value(storage, L"keep"));
}
