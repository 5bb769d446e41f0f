#include <qnCore/qnSettings/settings.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnSettings/settingsprovidercommon.h>
#include <qnCore/qnSettings/settingsstoragememory.h>
#include <qnCore/qnTime/time.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

using Quenta::CSettings;
typedef String::CSmartString<wchar_t> WString;

namespace {

// A memory storage that counts the questions it is asked.
class CCountingStorage : public Quenta::CSettingsStorageMemory
{
public:
    bool HasValue(const TString& key) override
    {
        ++hasCalls;
        return CSettingsStorageMemory::HasValue(key);
    }
    TString GetValue(const TString& key, bool& found) override
    {
        ++getCalls;
        return CSettingsStorageMemory::GetValue(key, found);
    }
    int hasCalls = 0;
    int getCalls = 0;
};

std::wstring ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        return e.GetErrorMessage().c_str();
    }
    return L"<no exception>";
}

std::wstring Get(CSettings& settings, const wchar_t* key, const wchar_t* defaultValue = L"d")
{
    return settings.GetValue(WString(key), WString(defaultValue)).c_str();
}

} // namespace

TEST(CSettings, ErrorsInTheirOrder)
{
    CSettings empty;
    EXPECT_EQ(L"Can't use uninitialized storage. Storage is NULL",
              ErrorOf([&] { empty.HasValue(WString(L"a")); }));
    EXPECT_EQ(L"There is no write-able store in settings object.",
              ErrorOf([&] { empty.SetValue(WString(L""), WString(L"v")); }));

    CCountingStorage readOnly, appended;
    CSettings settings(&readOnly, true);
    settings.AddStorage(&appended, false, true);
    EXPECT_EQ(L"There is no write-able store in settings object.",
              ErrorOf([&] { settings.SetValue(WString(L"a"), WString(L"v")); }));
    EXPECT_EQ(L"There is no write-able store in settings object.",
              ErrorOf([&] { settings.RemoveValue(WString(L"a")); }));
    EXPECT_EQ(L"Invalid NULL or empty key name", ErrorOf([&] { settings.HasValue(WString(L"")); }));
    EXPECT_EQ(L"Invalid NULL or empty key name",
              ErrorOf([&] { settings.GetValue(WString(nullptr), WString(L"")); }));
    EXPECT_EQ(L"Invalid group path", ErrorOf([&] { settings.OpenGroup(WString(L"")); }));
    CCountingStorage stranger;
    EXPECT_EQ(L"Unknown storage. Passed storage isn't registered in settings object",
              ErrorOf([&] { settings.RemoveStorage(&stranger); }));
}

TEST(CSettings, KeysResolveAgainstTheRootAndGroups)
{
    Quenta::CSettingsStorageMemory storage;
    CSettings settings(&storage, false);
    settings.SetValue(WString(L"a/b"), WString(L"v"));
    EXPECT_EQ(L"v", Get(settings, L"/a/b"));
    bool found = false;
    EXPECT_STREQ(L"v", storage.GetValue(WString(L"/a/b"), found).c_str());

    settings.OpenGroup(WString(L"/cfg"));
    settings.OpenGroup(WString(L"gui"));
    settings.SetValue(WString(L"lang"), WString(L"fi"));
    EXPECT_TRUE(storage.HasValue(WString(L"/cfg/gui/lang")));
    settings.CloseGroup();
    EXPECT_EQ(L"fi", Get(settings, L"gui/lang"));
    // Case is kept: another key.
    EXPECT_EQ(L"d", Get(settings, L"GUI/lang"));
}

TEST(CSettings, MissingKeyIsCachedUntilAStorageIsAdded)
{
    CCountingStorage first;
    CSettings settings(&first, false);
    EXPECT_EQ(L"d1", Get(settings, L"/k", L"d1"));
    EXPECT_EQ(1, first.getCalls);
    // Answered from the cache, with the new default.
    EXPECT_EQ(L"d2", Get(settings, L"/k", L"d2"));
    EXPECT_FALSE(settings.HasValue(WString(L"/k")));
    EXPECT_EQ(1, first.getCalls);
    EXPECT_EQ(0, first.hasCalls);

    CCountingStorage second;
    second.SetValue(WString(L"/k"), WString(L"found"));
    settings.AddStorage(&second, true, true);
    EXPECT_EQ(L"found", Get(settings, L"/k"));
}

TEST(CSettings, PresentKeyIsReadOnceThenCached)
{
    CCountingStorage storage;
    storage.SetValue(WString(L"/k"), WString(L"v"));
    CSettings settings(&storage, false);
    EXPECT_TRUE(settings.HasValue(WString(L"/k")));
    EXPECT_EQ(0, storage.getCalls);
    EXPECT_EQ(L"v", Get(settings, L"/k"));
    EXPECT_EQ(L"v", Get(settings, L"/k"));
    EXPECT_EQ(1, storage.getCalls);
    EXPECT_TRUE(settings.HasValue(WString(L"/k")));
    EXPECT_EQ(1, storage.hasCalls);
}

TEST(CSettings, MarkerTextsAreOrdinaryValues)
{
    Quenta::CSettingsStorageMemory storage;
    CSettings settings(&storage, false);
    for (const wchar_t* text : {L"##NOT_EXISTS##", L"##NOT_CACHED##"}) {
        settings.SetValue(WString(L"/m"), WString(text));
        EXPECT_TRUE(settings.HasValue(WString(L"/m")));
        EXPECT_EQ(text, Get(settings, L"/m"));
        settings.ClearCaches();
        EXPECT_EQ(text, Get(settings, L"/m"));
        EXPECT_EQ(text, Get(settings, L"/m"));
    }
}

TEST(CSettings, ReadOnlyStorageInFront)
{
    Quenta::CSettingsStorageMemory writable, readOnly;
    readOnly.SetValue(WString(L"/k"), WString(L"ro"));
    CSettings settings(&writable, false);
    settings.AddStorage(&readOnly, true, false);
    EXPECT_EQ(L"ro", Get(settings, L"/k"));
    settings.SetValue(WString(L"/k"), WString(L"v"));
    EXPECT_EQ(L"v", Get(settings, L"/k"));
    Quenta::CSettingsStorageMemory extra;
    settings.AddStorage(&extra, true, true);
    EXPECT_EQ(L"ro", Get(settings, L"/k"));

    settings.RemoveValue(WString(L"/k"));
    EXPECT_FALSE(writable.HasValue(WString(L"/k")));
    EXPECT_EQ(L"ro", Get(settings, L"/k"));
}

TEST(CSettings, RemovingTheWritableStoragePromotesTheNextOne)
{
    Quenta::CSettingsStorageMemory back, readOnly, front;
    CSettings settings(&back, false);
    settings.AddStorage(&readOnly, true, false);
    settings.AddStorage(&front, false, false);
    settings.RemoveStorage(&front);
    settings.SetValue(WString(L"/k"), WString(L"v"));
    EXPECT_TRUE(back.HasValue(WString(L"/k")));
    settings.RemoveStorage(&back);
    EXPECT_EQ(L"There is no write-able store in settings object.",
              ErrorOf([&] { settings.SetValue(WString(L"/k"), WString(L"v")); }));
}

TEST(CSettings, OwnedStorageIsDeletedOnRemoval)
{
    struct CTracked : Quenta::CSettingsStorageMemory
    {
        explicit CTracked(bool& deleted) : m_deleted(deleted) {}
        ~CTracked() override { m_deleted = true; }
        bool& m_deleted;
    };
    bool deleted = false;
    CTracked* storage = new CTracked(deleted);
    {
        CSettings settings(storage, true, false);
        settings.AddStorage(new CTracked(deleted), true, true, true);
    }
    EXPECT_TRUE(deleted);
}

TEST(CSettings, InheritedLookupByModeAndItsCache)
{
    Quenta::CSettingsStorageMemory storage;
    CSettings settings(&storage, false);
    const WString d(L"dflt");
    EXPECT_STREQ(L"dflt", settings.GetValueInherited(WString(L"/a/b"), WString(L"k"), 1, d).c_str());
    settings.SetValue(WString(L"/a/k"), WString(L"near"));
    settings.SetValue(WString(L"/k"), WString(L"root"));
    EXPECT_STREQ(L"near", settings.GetValueInherited(WString(L"/a/b"), WString(L"k"), 1, d).c_str());
    EXPECT_STREQ(L"root", settings.GetValueInherited(WString(L"/a/b/"), WString(L"k"), 0, d).c_str());
    EXPECT_STREQ(L"root", settings.GetValueInherited(WString(L"/"), WString(L"k"), 1, d).c_str());

    // A cached answer stays until a write, even when a storage changes behind the object.
    storage.SetValue(WString(L"/a/b/k"), WString(L"deep"));
    EXPECT_STREQ(L"near", settings.GetValueInherited(WString(L"/a/b"), WString(L"k"), 1, d).c_str());
    settings.SetValue(WString(L"/x"), WString(L"1"));
    settings.ClearCaches();
    EXPECT_STREQ(L"deep", settings.GetValueInherited(WString(L"/a/b"), WString(L"k"), 1, d).c_str());
}

TEST(CSettings, CachesHoldUpUnderReadsFromManyThreads)
{
    // Tracing threads ask the process-wide object for inherited switches while the program
    // clears its caches; the reads fill the caches, so they must not race.
    Quenta::CSettingsStorageMemory storage;
    storage.SetValue(WString(L"/trace/Quenta/on"), WString(L"1"));
    storage.SetValue(WString(L"/trace/on"), WString(L"0"));
    CSettings settings(&storage, true);
    std::atomic<bool> bStop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&, t] {
            for (int i = 0; i < 4000; ++i) {
                const std::wstring path =
                    L"/trace/Quenta/c" + std::to_wstring((i * 7 + t) % 300) + L"/f";
                const WString value = settings.GetValueInherited(WString(path.c_str()),
                                                                 WString(L"on"), 1, WString(L"x"));
                if (!(value == L"1"))
                    ++wrong;
                if (!(settings.GetValue(WString((path + L"/k").c_str()), WString(L"m")) == L"m"))
                    ++wrong;
            }
        });
    }
    std::thread clearer([&] {
        while (!bStop)
            settings.ClearCaches();
    });
    for (std::thread& reader : readers)
        reader.join();
    bStop = true;
    clearer.join();
    EXPECT_EQ(0, wrong.load());
}

TEST(CSettings, TypedAccess)
{
    Quenta::CSettingsStorageMemory storage;
    CSettings settings(&storage, false);
    Quenta::CSettingsProviderCommon* typed = settings.GetProvider<Quenta::CSettingsProviderCommon>();
    ASSERT_NE(nullptr, typed);
    EXPECT_EQ(typed, settings.GetProvider<Quenta::CSettingsProviderCommon>());

    EXPECT_EQ(5, settings.GetValue(WString(L"/int"), 5));
    settings.SetValue(WString(L"/int"), WString(L"(NULL)"));
    EXPECT_EQ(2147483646, typed->GetValue(WString(L"/int"), 5));
    const std::map<std::wstring, int> ints = {
        {L"abc", 0}, {L"42", 42}, {L"-7", -7}, {L"3000000000", 2147483647}};
    for (const auto& i : ints) {
        settings.SetValue(WString(L"/int"), WString(i.first.c_str()));
        EXPECT_EQ(i.second, settings.GetValue(WString(L"/int"), 5));
    }
    settings.SetValue(WString(L"/int"), 0x7ffffffe);
    EXPECT_TRUE(Get(settings, L"/int") == L"(NULL)");

    settings.SetValue(WString(L"/b"), WString(L"Yes"));
    EXPECT_TRUE(settings.GetValue(WString(L"/b"), false));
    settings.SetValue(WString(L"/b"), WString(L"0"));
    EXPECT_FALSE(settings.GetValue(WString(L"/b"), true));
    settings.SetValue(WString(L"/b"), true);
    EXPECT_EQ(L"true", Get(settings, L"/b"));

    settings.SetValue(WString(L"/f"), 0.1);
    EXPECT_EQ(L"0.10000000000000001", Get(settings, L"/f"));
    EXPECT_DOUBLE_EQ(0.1, settings.GetValue(WString(L"/f"), 2.0));
    settings.SetValue(WString(L"/f"), std::numeric_limits<double>::max());
    EXPECT_EQ(std::numeric_limits<double>::max(), settings.GetValue(WString(L"/f"), 2.0));

    settings.SetValue(WString(L"/s"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(L"\u00e9t\u00e9", Get(settings, L"/s"));
    EXPECT_STREQ("\xC3\xA9t\xC3\xA9", settings.GetValue(WString(L"/s"), "x").c_str());
    EXPECT_STREQ(L"w", settings.GetValue(WString(L"/none"), L"w").c_str());
}

TEST(CSettings, TimeValuesRoundTrip)
{
    Quenta::CSettingsStorageMemory storage;
    CSettings settings(&storage, false);
    const Quenta::CTime when(2026, 12, 15, 5, 45, 30);
    settings.SetValue(WString(L"/cfg/InstallFirstDate"), when);
    EXPECT_EQ(L"2026-12-15 05:45:30", Get(settings, L"/cfg/InstallFirstDate"));
    EXPECT_TRUE(when == settings.GetValue(WString(L"/cfg/InstallFirstDate"), Quenta::CTime()));
    const Quenta::CTime fallback(2000, 1, 2);
    EXPECT_TRUE(fallback == settings.GetValue(WString(L"/missing"), fallback));
}

TEST(CSettings, InstanceIsProcessWide)
{
    EXPECT_EQ(CSettings::Instance(), CSettings::Instance());
    EXPECT_NE(nullptr, CSettings::Instance());
}

TEST(CSettings, ThreadsAskingFirstAtOnceShareOneInstance)
{
    // Each test runs in a process of its own, so no thread has asked before these.
    std::atomic<bool> go{false};
    std::vector<CSettings*> seen(16, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i]() {
            while (!go.load())
                std::this_thread::yield();
            seen[i] = CSettings::Instance();
        });
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    for (CSettings* instance : seen)
        EXPECT_EQ(seen.front(), instance);
}
