// Checks a downloaded update archive before anything of it is unpacked: its SHA-256 against the
// release's digest when one is given, and its detached RSA-PSS (SHA-256) signature against the
// maker's public key of the settings.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta
{

class CUpdatePackageVerifier
{
public:
    typedef String::CSmartString<wchar_t> TString;

    static const unsigned int kMinimumKeyBits = 3072;

    // The setting with the Base64 DER (X.509) public key; empty by default, which refuses
    // every automatic update.
    static const wchar_t* GetPublicKeySettingName();
    static TString GetConfiguredPublicKey();
    // The signature file beside an archive.
    static CFilePath GetSignaturePath(const CFilePath& archive);

    // True when the archive verifies; otherwise false with the reason. The signature file holds
    // Base64 text; an empty expected digest is not compared.
    static bool Verify(const CFilePath& archive, const CFilePath& signatureFile,
                       const TString& expectedSha256, const TString& publicKeyBase64,
                       TString& error);
};

} // namespace Quenta
