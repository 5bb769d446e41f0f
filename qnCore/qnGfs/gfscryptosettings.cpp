/*
 * Gives an AES transformation its key and IV, either from the settings with the build's values as
 * defaults or from the build's values alone. Both travel as Base64 text, which the
 * transformation's own setters take.
 */
#include <qnCore/qnGfs/gfscryptosettings.h>

#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>

// The build passes the defaults in; see TOLVI_GFS_AES_KEY and TOLVI_GFS_AES_IV in CMake.
#ifndef TOLVI_GFS_AES_KEY_BASE64
#error "TOLVI_GFS_AES_KEY_BASE64 must be defined by the build"
#endif
#ifndef TOLVI_GFS_AES_IV_BASE64
#error "TOLVI_GFS_AES_IV_BASE64 must be defined by the build"
#endif

namespace Quenta {

const wchar_t* CGfsCryptoSettings::GetKeySettingName()
{
    // Stored values are found by this name, so after a change to it an existing entry would no
    // longer be read.
    return L"cfg/gfs/aes-key";
}

const wchar_t* CGfsCryptoSettings::GetIVSettingName()
{
    return L"cfg/gfs/aes-iv";
}

String::CSmartString<char> CGfsCryptoSettings::GetDefaultKeyBase64()
{
    return String::CSmartString<char>(TOLVI_GFS_AES_KEY_BASE64);
}

String::CSmartString<char> CGfsCryptoSettings::GetDefaultIVBase64()
{
    return String::CSmartString<char>(TOLVI_GFS_AES_IV_BASE64);
}

void CGfsCryptoSettings::ConfigureTransformation(CGfsEncoderDecoredCryptoppAES& transformation,
                                                 CSettings* settings)
{
    // A null settings pointer selects the shared instance.
    CSettings* source = settings ? settings : CSettings::Instance();
    const String::CSmartString<wchar_t> key = source->GetValue(
        String::CSmartString<wchar_t>(GetKeySettingName()),
        String::ConvertToWide(GetDefaultKeyBase64(), "UTF-8"));
    // The key and the IV are looked up separately, each with its own default.
    const String::CSmartString<wchar_t> iv = source->GetValue(
        String::CSmartString<wchar_t>(GetIVSettingName()),
        String::ConvertToWide(GetDefaultIVBase64(), "UTF-8"));
    // Settings hold wide text and the setters take narrow; Base64 is plain ASCII, so the round
    // trip through UTF-8 changes nothing.
    transformation.SetAesKeyFromBase64(String::ConvertToNarrow(key, "UTF-8"));
    transformation.SetAesIVFromBase64(String::ConvertToNarrow(iv, "UTF-8"));
}

// Reads no settings, so the result depends on the build alone.
void CGfsCryptoSettings::ConfigureWithDefaults(CGfsEncoderDecoredCryptoppAES& transformation)
{
    transformation.SetAesKeyFromBase64(GetDefaultKeyBase64());
    transformation.SetAesIVFromBase64(GetDefaultIVBase64());
}

} // namespace Quenta
