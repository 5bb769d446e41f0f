// Packed-store transformation of the application archive: gzip, then AES in CFB mode.
#pragma once

#include <qnCore/qnGfs/igfsencoderdecoder.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {

class CGfsEncoderDecoredCryptoppAES : public IGfsEncoderDecoder
{
public:
    class CGfsEncoderDecoredCryptoppAESDescriptor : public IGfsDecoderDescriptor
    {
    public:
        const char* m_pData = nullptr;
        unsigned int m_nStoredSize = 0;
        unsigned int m_nDecodedSize = 0;
        unsigned int m_nPosition = 0;
    };

    CGfsEncoderDecoredCryptoppAES();
    CGfsEncoderDecoredCryptoppAES(String::CSmartString<char> key, String::CSmartString<char> iv);
    virtual ~CGfsEncoderDecoredCryptoppAES();

    // AES key of 16, 24 or 32 bytes; anything else is refused and the stored key kept.
    void SetAesKey(String::CSmartString<char> key);
    // Initialisation vector of exactly 16 bytes.
    void SetAesIV(String::CSmartString<char> iv);
    void SetAesKeyFromBase64(String::CSmartString<char> text);
    void SetAesIVFromBase64(String::CSmartString<char> text);
    bool HasKeyAndIV() const;

    void EncryptDataToFile(const char* data, unsigned int size, std::ostream& out) override;
    IGfsDecoderDescriptor* CreateDescriptor(const char* stored, unsigned int storedSize,
                                            unsigned int decodedSize) override;
    // Decodes the whole entry in one call: count must be the entry's decoded size.
    unsigned int DecryptData(IGfsDecoderDescriptor* descriptor, char* out,
                             unsigned int count) const override;
    void ReleaseDescriptor(IGfsDecoderDescriptor* descriptor) override;

private:
    String::CSmartString<char> m_key;
    String::CSmartString<char> m_iv;
};

} // namespace Quenta
