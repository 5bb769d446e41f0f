#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnGfs/cryptointernalhelper.h>

#include <cryptopp/aes.h>
#include <cryptopp/files.h>
#include <cryptopp/filters.h>
#include <cryptopp/gzip.h>
#include <cryptopp/modes.h>

#include <algorithm>
#include <cstring>
#include <ostream>

namespace Quenta {

namespace {

const int kIvSize = 16;

const CryptoPP::byte* Bytes(const String::CSmartString<char>& text)
{
    return reinterpret_cast<const CryptoPP::byte*>(text.c_str());
}

int ByteLength(const String::CSmartString<char>& text)
{
    return text.IsNull() ? 0 : text.GetLength();
}

// Fills a fixed buffer and counts every byte offered, so that an overlong entry is noticed
// without holding it in memory.
class CBoundedSink : public CryptoPP::Bufferless<CryptoPP::Sink>
{
public:
    CBoundedSink(char* target, size_t size) : m_pTarget(target), m_nSize(size) {}

    size_t Put2(const CryptoPP::byte* data, size_t length, int, bool) override
    {
        if (m_nTotal < m_nSize) {
            const size_t n = std::min(length, static_cast<size_t>(m_nSize - m_nTotal));
            // Filters end a message with an empty put whose data may be null.
            if (n > 0)
                std::memcpy(m_pTarget + m_nTotal, data, n);
        }
        m_nTotal += length;
        return 0;
    }

    unsigned long long GetTotal() const { return m_nTotal; }

private:
    char* m_pTarget;
    size_t m_nSize;
    unsigned long long m_nTotal = 0;
};

} // namespace

CGfsEncoderDecoredCryptoppAES::CGfsEncoderDecoredCryptoppAES() {}

CGfsEncoderDecoredCryptoppAES::CGfsEncoderDecoredCryptoppAES(String::CSmartString<char> key,
                                                             String::CSmartString<char> iv)
{
    SetAesKey(key);
    SetAesIV(iv);
}

CGfsEncoderDecoredCryptoppAES::~CGfsEncoderDecoredCryptoppAES() {}

void CGfsEncoderDecoredCryptoppAES::SetAesKey(String::CSmartString<char> key)
{
    const int length = ByteLength(key);
    // AES itself knows only these three key lengths; refuse the others here, not at first read.
    if (length != 16 && length != 24 && length != 32)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     "Invalid GFS crypto key. Passed size [%d], minimum size [%d], maximum size [%d]",
                     length, 16, 32));
    m_key = key;
}

void CGfsEncoderDecoredCryptoppAES::SetAesIV(String::CSmartString<char> iv)
{
    const int length = ByteLength(iv);
    if (length != kIvSize)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     "Invalid GFS - IV, requried size[%d], passed size[%d]", kIvSize, length));
    m_iv = iv;
}

void CGfsEncoderDecoredCryptoppAES::SetAesKeyFromBase64(String::CSmartString<char> text)
{
    SetAesKey(CCryptoInternalHelper::DecodeBase64String(text));
}

void CGfsEncoderDecoredCryptoppAES::SetAesIVFromBase64(String::CSmartString<char> text)
{
    SetAesIV(CCryptoInternalHelper::DecodeBase64String(text));
}

bool CGfsEncoderDecoredCryptoppAES::HasKeyAndIV() const
{
    return ByteLength(m_key) > 0 && ByteLength(m_iv) == kIvSize;
}

void CGfsEncoderDecoredCryptoppAES::EncryptDataToFile(const char* data, unsigned int size,
                                                      std::ostream& out)
{
    if (!HasKeyAndIV())
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Error during GFS encrypt: key or IV not set"));
    try {
        CryptoPP::CFB_Mode<CryptoPP::AES>::Encryption cipher(Bytes(m_key), ByteLength(m_key),
                                                             Bytes(m_iv));
        CryptoPP::Gzip gzip(
            new CryptoPP::StreamTransformationFilter(cipher, new CryptoPP::FileSink(out)),
            CryptoPP::Gzip::DEFAULT_DEFLATE_LEVEL);
        gzip.Put(reinterpret_cast<const CryptoPP::byte*>(data), size);
        gzip.MessageEnd();
    } catch (const CryptoPP::Exception& e) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage("Error during GFS encrypt: %s", e.what()));
    }
}

IGfsDecoderDescriptor* CGfsEncoderDecoredCryptoppAES::CreateDescriptor(const char* stored,
                                                                       unsigned int storedSize,
                                                                       unsigned int decodedSize)
{
    auto* descriptor = new CGfsEncoderDecoredCryptoppAESDescriptor;
    descriptor->m_pData = stored;
    descriptor->m_nStoredSize = storedSize;
    descriptor->m_nDecodedSize = decodedSize;
    return descriptor;
}

unsigned int CGfsEncoderDecoredCryptoppAES::DecryptData(IGfsDecoderDescriptor* descriptor,
                                                        char* out, unsigned int count) const
{
    auto* state = dynamic_cast<CGfsEncoderDecoredCryptoppAESDescriptor*>(descriptor);
    if (!state || count != state->m_nDecodedSize)
        return 0;
    if (state->m_nPosition != 0) {
        std::memset(out, 0, count);
        return 0;
    }
    if (!HasKeyAndIV())
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage("Error during GFS decrypt"));
    size_t written = 0;
    bool overflow = false;
    try {
        CryptoPP::CFB_Mode<CryptoPP::AES>::Decryption cipher(Bytes(m_key), ByteLength(m_key),
                                                             Bytes(m_iv));
        // The sink is bounded by the entry's size; it counts what would have overflowed.
        auto* sink = new CBoundedSink(out, count);
        CryptoPP::StreamTransformationFilter filter(cipher, new CryptoPP::Gunzip(sink));
        filter.Put(reinterpret_cast<const CryptoPP::byte*>(state->m_pData), state->m_nStoredSize);
        filter.MessageEnd();
        written = static_cast<size_t>(sink->GetTotal());
        overflow = written != count;
    } catch (const CryptoPP::Exception& e) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage("Error during GFS decrypt")
                                         << Quenta::MakeErrorTrace(e.what()));
    }
    // A content length other than the directory's decoded size means a damaged archive.
    if (overflow)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage("Error during GFS decrypt")
                                         << Quenta::MakeErrorTrace("Decoded size mismatch"));
    state->m_nPosition = state->m_nStoredSize;
    return count;
}

void CGfsEncoderDecoredCryptoppAES::ReleaseDescriptor(IGfsDecoderDescriptor* descriptor)
{
    delete descriptor;
}

} // namespace Quenta
