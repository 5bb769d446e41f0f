#include <qnCore/qnSettings/settingsstoragememory.h>

#include <gtest/gtest.h>

using Quenta::CSettingsStorageMemory;
typedef String::CSmartString<wchar_t> WString;

TEST(CSettingsStorageMemory, OnlyGetValueCompletesRelativeKeys)
{
    CSettingsStorageMemory storage;
    bool found = true;
    storage.SetValue(WString(L"a"), WString(L"v"));
    EXPECT_TRUE(storage.HasValue(WString(L"a")));
    EXPECT_TRUE(storage.GetValue(WString(L"a"), found).IsNull());
    EXPECT_FALSE(found);

    storage.SetValue(WString(L"/a"), WString(L"w"));
    EXPECT_STREQ(L"w", storage.GetValue(WString(L"a"), found).c_str());
    EXPECT_TRUE(found);

    storage.RemoveValue(WString(L"/missing"));
    Quenta::ISettingsStorage::TKeySet keys;
    storage.ListKeys(keys);
    EXPECT_EQ(2u, keys.size());
    storage.Clear();
    EXPECT_FALSE(storage.HasValue(WString(L"/a")));
}
