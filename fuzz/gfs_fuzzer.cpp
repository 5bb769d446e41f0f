// The packed-file-store loader reading an archive's header and directory from memory, with the
// plain transformation and with the program's AES transformation under the build's key.
#include "fuzzsupport.h"

#include <qnCore/qnGfs/gfscryptosettings.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsencoderdecorednone.h>
#include <qnCore/qnGfs/gfsloader.h>

namespace {

void Load(Quenta::IGfsEncoderDecoder& transformation, const uint8_t* data, size_t size)
{
    try {
        Quenta::CGfsLoader loader(&transformation);
        const char* bytes = reinterpret_cast<const char*>(data);
        loader.LoadGfsHeader(bytes, static_cast<unsigned int>(size));
        loader.LoadGfsDirectory(bytes, static_cast<unsigned int>(size));
        loader.GetEntryListing();
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Quenta::CGfsEncoderDecoredNone plain;
    static Quenta::CGfsEncoderDecoredCryptoppAES* aes = [] {
        auto* made = new Quenta::CGfsEncoderDecoredCryptoppAES;
        Quenta::CGfsCryptoSettings::ConfigureWithDefaults(*made);
        return made;
    }();
    Load(plain, data, size);
    Load(*aes, data, size);
    return 0;
}
