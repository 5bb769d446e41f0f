#include <qnCore/qnMessageCenter/messagechannelconditional.h>

#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>

#include <gtest/gtest.h>

using namespace Quenta::MessageCenter;

namespace {

const char* const kMethod =
    "int __cdecl Quenta::Orm::CEntityManager::Load(class Quenta::CApplication *)";

String::CSmartString<wchar_t> PathOf(int mode, const char* signature)
{
    Quenta::CSettings settings;
    CMessageChannelConditional channel(&settings, mode, String::CSmartString<wchar_t>(L"trace"));
    const Quenta::stLocationInfo location("f.cpp", 1, signature);
    stMessageInfoCourier message(&location);
    return channel.GetSettingsPath(message, String::CSmartString<wchar_t>(L""));
}

} // namespace

TEST(CMessageChannelConditional, SettingsPathByMode)
{
    struct stCase
    {
        int mode;
        const char* signature;
        const wchar_t* path;
    } cases[] = {
        {0, kMethod, L"/"},
        {1, kMethod, L"/Quenta"},
        {2, kMethod, L"/Quenta/Orm/CEntityManager"},
        {3, kMethod, L"/Quenta/Orm/CEntityManager/Load"},
        {4, kMethod, L""},
        {1, "void FreeFunction(int)", L"/FreeFunction"},
        {2, "void FreeFunction(int)", L"/FreeFunction"},
        {3, "void FreeFunction(int)", L"/FreeFunction"},
        {2, "Quenta::CApp::Run()", L"/Quenta/CApp"},
        {2, "void Quenta::Holder<T, A>::Get() [with T = int; A = char]", L"/Quenta/Holder<T, A>"},
        {2, nullptr, L""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.path, PathOf(c.mode, c.signature).c_str()) << c.mode << " " << (c.signature ? c.signature : "null");
}

TEST(CMessageChannelConditional, PassesByInheritedSetting)
{
    Quenta::CSettingsStorageMemory storage;
    Quenta::CSettings settings;
    CMessageChannelConditional channel(&settings, 2, String::CSmartString<wchar_t>(L"trace"));
    const Quenta::stLocationInfo entityManager("f.cpp", 1, kMethod);
    const Quenta::stLocationInfo other("f.cpp", 1, "void Quenta::CApplication::Run()");
    const Quenta::stLocationInfo noSignature("f.cpp", 1, nullptr);
    stMessageInfoCourier fromManager(&entityManager), fromOther(&other), unlocated(&noSignature);

    // Without any storage every message is rejected.
    EXPECT_FALSE(channel.Pass(fromOther));
    settings.AddStorage(&storage, false, false);
    EXPECT_FALSE(channel.Pass(fromOther));

    settings.SetValue(L"/Quenta/trace", L"yes");
    EXPECT_TRUE(channel.Pass(fromOther));
    EXPECT_TRUE(channel.Pass(fromManager));
    EXPECT_FALSE(channel.Pass(unlocated));
    settings.SetValue(L"/Quenta/Orm/CEntityManager/trace", L"false");
    EXPECT_FALSE(channel.Pass(fromManager));
    EXPECT_TRUE(channel.Pass(fromOther));

    const struct
    {
        const wchar_t* value;
        bool open;
    } values[] = {{L"0", false}, {L"no", false}, {L"2", true}, {L"TRUE", true}, {L"maybe", false}};
    for (const auto& v : values) {
        settings.SetValue(L"/Quenta/trace", v.value);
        EXPECT_EQ(v.open, channel.Pass(fromOther)) << v.value;
    }
}
