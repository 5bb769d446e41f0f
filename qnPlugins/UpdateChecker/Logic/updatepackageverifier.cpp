/*
 * Decides whether a downloaded archive may be used, and reports refusals as false with a text
 * instead of an exception. The digest comparison is optional and comes first; a match does not
 * replace the signature check, which has to succeed in every case. The caller supplies the key,
 * normally from GetConfiguredPublicKey, and the signature path, normally from GetSignaturePath.
 */
#include <qnPlugins/UpdateChecker/Logic/updatepackageverifier.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnGfs/cryptointernalhelper.h>
#include <qnCore/qnGfs/cryptointernalrsahelper.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>

namespace Quenta
{

namespace
{

typedef String::CSmartString<char> AString;

} // namespace

const wchar_t* CUpdatePackageVerifier::GetPublicKeySettingName()
{
    return L"cfg/system/updaterPublicKey";
}

CUpdatePackageVerifier::TString CUpdatePackageVerifier::GetConfiguredPublicKey()
{
    CSettings* pSettings = CSettings::Instance();
    // Without a settings storage the key is reported as empty, which Verify turns into a refusal.
    if (!pSettings->HasStorages())
        return TString(L"");
    const TString key = pSettings->GetValue(TString(GetPublicKeySettingName()), TString(L""));
    return key.IsNull() ? TString(L"") : key;
}

CFilePath CUpdatePackageVerifier::GetSignaturePath(const CFilePath& archive)
{
    CFilePath signature = archive;
    // The suffix is added to the full name: "update.zip" gives "update.zip.sig".
    signature.AppendText(L".sig");
    return signature;
}

bool CUpdatePackageVerifier::Verify(const CFilePath& archive, const CFilePath& signatureFile,
                                    const TString& expectedSha256, const TString& publicKeyBase64,
                                    TString& error)
{
    // Tested before any file is read, so a missing key can't pass as a successful check.
    if (publicKeyBase64.IsNullOrEmpty()) {
        error = TString(L"No public key to verify update packages is configured");
        return false;
    }
    const std::string path = archive.GetNativePath(false);
    try {
        if (!expectedSha256.IsNullOrEmpty()) {
            const AString digest =
                CCryptoInternalRsaHelper::CalculateFileSha256(path.c_str(), CCryptoInternalHelper::EncodingHex);
            // The comparison is exact text, so capitals or surrounding blanks in the release's
            // digest are evened out on a copy.
            TString expected = expectedSha256;
            expected.MakeLower();
            expected.Trim();
            if (String::ConvertToWide(digest) != expected) {
                error = TString(L"The update file's SHA-256 digest does not match the release");
                return false;
            }
        }
        // The signature file and the key setting both hold Base64 text and are decoded to raw
        // bytes for the verification.
        const AString signature = CCryptoInternalHelper::DecodeBase64String(
            CFileHelper::ReadFileToBuffer(signatureFile));
        const AString key =
            CCryptoInternalHelper::DecodeBase64String(String::ConvertToNarrow(publicKeyBase64));
        AString reason;
        if (!CCryptoInternalRsaHelper::VerifyPssSha256File(path.c_str(), signature, key,
                                                           kMinimumKeyBits, &reason)) {
            error = TString(L"The update file's signature is not valid: ")
                + String::ConvertToWide(reason);
            return false;
        }
    } catch (const Quenta::exception& e) {
        // An unreadable file or a failing crypto call ends as a refusal too; the error text is
        // written only when the result is false.
        error = TString(L"The update file could not be verified: ") + e.GetErrorMessage();
        return false;
    } catch (const std::exception& e) {
        error = TString(L"The update file could not be verified: ")
            + String::ConvertToWide(e.what());
        return false;
    }
    return true;
}

} // namespace Quenta
