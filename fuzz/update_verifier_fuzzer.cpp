// A downloaded update as the update verifier meets it: the archive, its signature file and the
// release's digest, checked against the maker's key of the settings (or, for some inputs, a key
// text of the input). Archives that this process signs must verify, and stop verifying once a
// byte of their signature or their digest is changed.
//
// Input: a mode byte, then the signature text, the digest text, the key text and the archive,
// separated by NUL bytes (the archive takes the rest).
#include "fuzzfiles.h"

#include <qnPlugins/UpdateChecker/Logic/updatepackageverifier.h>

#include <qnCore/qnGfs/cryptointernalhelper.h>
#include <qnCore/qnGfs/cryptointernalrsahelper.h>

#include <string>

namespace {

typedef String::CSmartString<char> AString;
typedef String::CSmartString<wchar_t> TText;

struct stKeys {
    stKeys()
    {
        AString publicDer;
        Quenta::CCryptoInternalRsaHelper::GenerateKeysToStrings(privateDer, publicDer, false,
                                                               3072);
        publicBase64 = Quenta::CCryptoInternalHelper::EncodeBase64String(publicDer);
    }
    AString privateDer;
    AString publicBase64;
};

// The field and the rest after its NUL byte.
std::string Take(std::string& rest)
{
    const size_t end = rest.find('\0');
    std::string field = rest.substr(0, end);
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    return field;
}

TText Lenient(const std::string& text)
{
    return String::ConvertToWideLenient(text.c_str(), static_cast<int>(text.size()));
}

bool Verify(const std::string& folder, const std::string& signature, const TText& digest,
            const TText& key, TText& error)
{
    TolviFuzz::WriteFileBelow(folder, "update.zip.sig",
                              reinterpret_cast<const uint8_t*>(signature.data()), signature.size());
    const Quenta::CFilePath archive(String::ConvertToWide(folder + "/update.zip"));
    return Quenta::CUpdatePackageVerifier::Verify(
        archive, Quenta::CUpdatePackageVerifier::GetSignaturePath(archive), digest, key, error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static stKeys* keys = new stKeys;
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string signature = Take(rest);
    const std::string digest = Take(rest);
    const std::string keyText = Take(rest);
    const std::string& archive = rest;
    const std::string folder = TolviFuzz::FreshFolder("update");
    TolviFuzz::WriteFileBelow(folder, "update.zip", reinterpret_cast<const uint8_t*>(archive.data()),
                              archive.size());
    const TText key = (mode & 1) ? Lenient(keyText)
                                 : String::ConvertToWide(keys->publicBase64);
    TText error;
    if (!Verify(folder, signature, Lenient(digest), key, error) && error.IsNullOrEmpty())
        TolviFuzz::Fail("a refused update gives no reason");

    if (mode & 2) {
        // Signed here: it verifies without a digest, and no longer with one byte changed.
        const AString signature64 = Quenta::CCryptoInternalHelper::EncodeBase64String(
            Quenta::CCryptoInternalRsaHelper::SignPssSha256(
                archive.data(), static_cast<int>(archive.size()), keys->privateDer));
        const std::string good(signature64.c_str(), signature64.GetLength());
        const TText ourKey = String::ConvertToWide(keys->publicBase64);
        if (!Verify(folder, good, TText(L""), ourKey, error))
            TolviFuzz::Fail("an archive signed with the configured key is refused");
        const AString raw = Quenta::CCryptoInternalHelper::DecodeBase64String(signature64);
        std::string changed(raw.c_str(), raw.GetLength());
        changed[(mode >> 2) % changed.size()] ^= static_cast<char>(1 + (mode & 0x7f));
        const AString bad = Quenta::CCryptoInternalHelper::EncodeBase64String(
            AString(changed.data(), static_cast<int>(changed.size())));
        if (Verify(folder, std::string(bad.c_str(), bad.GetLength()), TText(L""), ourKey, error))
            TolviFuzz::Fail("a changed signature verifies");
        // With the archive's own digest too, and not with another one.
        const Quenta::CFilePath archivePath(String::ConvertToWide(folder + "/update.zip"));
        const AString actual = Quenta::CCryptoInternalRsaHelper::CalculateFileSha256(
            archivePath.GetNativePath(false).c_str(), Quenta::CCryptoInternalHelper::EncodingHex);
        std::string other(actual.c_str(), actual.GetLength());
        if (!Verify(folder, good, String::ConvertToWide(other), ourKey, error))
            TolviFuzz::Fail("an archive with its own digest is refused");
        other[0] = other[0] == '0' ? '1' : '0';
        if (Verify(folder, good, String::ConvertToWide(other), ourKey, error))
            TolviFuzz::Fail("an archive passes with another digest");
    }
    return 0;
}
