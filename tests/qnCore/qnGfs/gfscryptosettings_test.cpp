/*
 * Checks where the AES transformation gets its key and IV: from the build's defaults, or from
 * settings that override them. The configured values are not read back; two configurations are
 * compared by encrypting the same payload with each.
 */
#include "gfstestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnGfs/cryptointernalhelper.h>
#include <qnCore/qnGfs/gfscryptosettings.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace Quenta;

namespace {

// Works as a fingerprint of key and IV: the same pair must give the same bytes for the fixed
// payload.
std::string Encrypt(CGfsEncoderDecoredCryptoppAES& aes)
{
    std::ostringstream out;
    aes.EncryptDataToFile("payload", 7, out);
    return out.str();
}

} // namespace

TEST(CGfsCryptoSettings, SettingsOverrideTheBuildDefaults)
{
    CGfsEncoderDecoredCryptoppAES defaults;
    CGfsCryptoSettings::ConfigureWithDefaults(defaults);
    EXPECT_TRUE(defaults.HasKeyAndIV());

    CSettings empty;
    empty.AddStorage(new CSettingsStorageMemory, true, false, false);
    CGfsEncoderDecoredCryptoppAES fromEmpty;
    CGfsCryptoSettings::ConfigureTransformation(fromEmpty, &empty);
    // Settings without the two values leave the defaults in force.
    EXPECT_EQ(Encrypt(fromEmpty), Encrypt(defaults));

    CSettings configured;
    configured.AddStorage(new CSettingsStorageMemory, true, false, false);
    configured.SetValue(String::CSmartString<wchar_t>(CGfsCryptoSettings::GetKeySettingName()),
                        String::CSmartString<wchar_t>(L"MDEyMzQ1Njc4OWFiY2RlZg=="));
    CGfsEncoderDecoredCryptoppAES fromSettings;
    CGfsCryptoSettings::ConfigureTransformation(fromSettings, &configured);
    // Only the key is set at this point, so overriding one value is enough to change the output.
    EXPECT_NE(Encrypt(fromSettings), Encrypt(defaults));

    configured.SetValue(String::CSmartString<wchar_t>(CGfsCryptoSettings::GetIVSettingName()),
                        String::CSmartString<wchar_t>(L"c2hvcnQ="));
    // A value that is present but unusable throws; it does not fall back to the default IV.
    EXPECT_THROW(CGfsCryptoSettings::ConfigureTransformation(fromSettings, &configured),
                 Quenta::exception);
}
