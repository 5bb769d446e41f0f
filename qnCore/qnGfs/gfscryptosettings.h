// Where the archive transformation takes its AES key and initialisation vector from: two
// settings holding Base64 text, whose defaults are fixed when the program is built.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {

class CGfsEncoderDecoredCryptoppAES;
class CSettings;

class CGfsCryptoSettings
{
public:
    static const wchar_t* GetKeySettingName();
    static const wchar_t* GetIVSettingName();
    // The build's defaults (Base64), used when the settings hold no value.
    static String::CSmartString<char> GetDefaultKeyBase64();
    static String::CSmartString<char> GetDefaultIVBase64();
    // Sets the key and IV from the settings (the process-wide object when none is given).
    static void ConfigureTransformation(CGfsEncoderDecoredCryptoppAES& transformation,
                                        CSettings* settings = nullptr);
    // Sets the key and IV from the build's defaults only; the build-time archive tool uses it.
    static void ConfigureWithDefaults(CGfsEncoderDecoredCryptoppAES& transformation);
};

} // namespace Quenta
